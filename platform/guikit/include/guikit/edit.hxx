// Single-line and multi-line text fields.
#ifndef GUIKIT_EDIT_HXX
#define GUIKIT_EDIT_HXX

#include <guikit/ctrl.hxx>

#define EDIT_NOLIMIT ((sal_Int32)0x7FFFFFFF)

// A single-line text field. Typing replaces the selection; Backspace, Delete, the cursor keys
// (with Shift extending the selection), Home, End and Ctrl+A edit as usual, Ctrl+C, Ctrl+X and
// Ctrl+V (and Ctrl+Insert, Shift+Delete, Shift+Insert) copy, cut and paste through the
// clipboard, a drag or Shift+click selects; every change through typing, cutting, pasting or
// SetText... calls Modify. A focused field shows its caret and scrolls to keep it in view.
class Edit : public Control
{
public:
    explicit Edit(Window* pParent, WinBits nStyle = WB_TABSTOP | WB_BORDER);

    void SetText(const rtl::OUString& rStr) override;
    rtl::OUString GetText() const override;
    // Sets the text and the selection without calling Modify.
    void SetText(const rtl::OUString& rStr, const Selection& rSelection);

    void SetSelection(const Selection& rSelection);
    const Selection& GetSelection() const { return maSelection; }
    rtl::OUString GetSelected() const;
    void ReplaceSelected(const rtl::OUString& rStr);
    void DeleteSelected() { ReplaceSelected(rtl::OUString()); }

    // The selection onto the clipboard (Copy, Cut) and the clipboard's text over the selection
    // (Paste); Cut and Paste change nothing in a read-only field.
    virtual void Cut();
    virtual void Copy();
    virtual void Paste();

    void SetMaxTextLen(sal_Int32 nMaxLen = EDIT_NOLIMIT);
    sal_Int32 GetMaxTextLen() const { return mnMaxTextLen; }
    void SetReadOnly(bool bReadOnly = true) { mbReadOnly = bReadOnly; }
    bool IsReadOnly() const { return mbReadOnly; }

    void SetModifyHdl(const Link& rLink) { maModifyHdl = rLink; }
    const Link& GetModifyHdl() const { return maModifyHdl; }
    // Runs the modify handler; overridden by fields that react to every change.
    virtual void Modify();
    bool IsModified() const { return mbModified; }
    void ClearModifyFlag() { mbModified = false; }

    void SaveValue() { maSaveValue = GetText(); }
    const rtl::OUString& GetSavedValue() const { return maSaveValue; }
    bool IsValueChangedFromSaved() const { return maSaveValue != GetText(); }

    // The inner edit of a composite field (none here: the field edits itself).
    virtual Edit* GetSubEdit() const { return nullptr; }

    void KeyInput(const KeyEvent& rKEvt) override;
    void MouseButtonDown(const MouseEvent& rMEvt) override;
    void MouseMove(const MouseEvent& rMEvt) override;
    void MouseButtonUp(const MouseEvent& rMEvt) override;
    void GetFocus() override;
    void LoseFocus() override;
    void Paint(const Rectangle& rRect) override;
    void Resize() override;
    AccessibleRole GetAccessibleRole() const override { return AccessibleRole::Text; }
    void FillAccessibleStates(sal_uInt64& rStates) const override;

protected:
    // Inserts typed text at the selection; false when read-only or the limit is reached.
    bool ImplInsertText(const rtl::OUString& rStr);
    void ImplModified();
    // The text as the field shows it, a character for each of the text's.
    virtual rtl::OUString ImplShownText() const { return maText; }
    // Whether the selection may leave the field through the clipboard.
    virtual bool ImplMayCopy() const { return true; }
    // Pasted text as this field takes it: a single line, its line breaks as spaces.
    virtual rtl::OUString ImplPastable(const rtl::OUString& rStr) const;
    // A field of several lines paints its own text and does not scroll sideways.
    bool mbSingleLine = true;

private:
    // The character boundary nearest a point of the window, and a boundary's x in the window.
    sal_Int32 ImplPosAt(long nX) const;
    long ImplXOf(sal_Int32 nPos) const;
    // Scrolls the text so that the caret stands inside the field.
    void ImplShowCursor();

    rtl::OUString maText;
    Selection maSelection;
    long mnXOffset = 0;
    bool mbSelecting = false;
    rtl::OUString maSaveValue;
    sal_Int32 mnMaxTextLen = EDIT_NOLIMIT;
    bool mbReadOnly = false;
    bool mbModified = false;
    Link maModifyHdl;
};

// A field that draws its text as bullets; GetText reads it as usual. Its accessible name is
// fixed, since assistive tools would otherwise read the window's text: the secret.
// Nothing of it reaches the clipboard.
class PasswordEdit : public Edit
{
public:
    explicit PasswordEdit(Window* pParent, WinBits nStyle = WB_TABSTOP | WB_BORDER);

protected:
    rtl::OUString ImplShownText() const override;
    bool ImplMayCopy() const override { return false; }
};

// A text field of several lines: Return inserts a line break.
class MultiLineEdit : public Edit
{
public:
    explicit MultiLineEdit(Window* pParent, WinBits nStyle = WB_TABSTOP | WB_BORDER);
    sal_Int32 GetLineCount() const;
    void KeyInput(const KeyEvent& rKEvt) override;
    void Paint(const Rectangle& rRect) override;

protected:
    rtl::OUString ImplPastable(const rtl::OUString& rStr) const override;
};

#endif
