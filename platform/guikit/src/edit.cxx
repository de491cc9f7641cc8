// Text fields: single and multi-line edits, spin fields, number and metric fields.

#include <guikit/accessible.hxx>
#include <guikit/clipboard.hxx>
#include <guikit/field.hxx>
#include <guikit/unittext.hxx>

#include "fieldunits.hxx"

#include <com/tav/quor/datatransfer/UnsupportedFlavorException.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <cppo/exception.hxx>
#include <rtl/ustrbuf.hxx>

#include <algorithm>
#include <limits>

// ---- Edit -----------------------------------------------------------------------------------

namespace
{
// Room between the field's border and its text, in pixels.
constexpr long EDIT_TEXT_INSET = 3;

// The clipboard's plain text; empty when it holds none.
rtl::OUString clipboardTextOf(Window& rWindow)
{
    auto xClipboard = rWindow.GetClipboard();
    if (!xClipboard.is())
        return {};
    // Both failures are logged and end in an empty string, which Paste takes as nothing to insert.
    try
    {
        auto xContents = xClipboard->getContents();
        com::tav::quor::datatransfer::DataFlavor aFlavor;
        aFlavor.MimeType = rtl::OUString(guikit::MIMETYPE_TEXT_PLAIN);
        aFlavor.DataType = com::tav::quor::orv::TypeOf<rtl::OUString>::get();
        rtl::OUString aText;
        if (xContents.is() && xContents->isDataFlavorSupported(aFlavor))
            xContents->getTransferData(aFlavor) >>= aText;
        return aText;
    }
    catch (const com::tav::quor::datatransfer::UnsupportedFlavorException&)
    {
        cppo::logDroppedException();
    }
    catch (const com::tav::quor::io::IOException&)
    {
        cppo::logDroppedException();
    }
    return {};
}
} // namespace

Edit::Edit(Window* pParent, WinBits nStyle) : Control(pParent, nStyle)
{
    if (nStyle & WB_READONLY)
        mbReadOnly = true;
    SetPointer(POINTER_TEXT);
}

// Puts the cursor behind the text. The position is capped as the text will be: with a limit of 5,
// an 8-character string leaves the cursor at 5.
void Edit::SetText(const rtl::OUString& rStr)
{
    SetText(rStr, Selection(std::min<sal_Int32>(rStr.getLength(), mnMaxTextLen)));
}

// Cuts the text to the limit and calls no modify handler; that is left to ImplModified, which the
// paths for user input call.
void Edit::SetText(const rtl::OUString& rStr, const Selection& rSelection)
{
    rtl::OUString aText = rStr.getLength() > mnMaxTextLen ? rStr.copy(0, mnMaxTextLen) : rStr;
    if (aText != maText)
    {
        maText = aText;
        Window::SetText(maText);
    }
    // Comes after maText is set, because SetSelection clamps against the current text's length. It
    // runs for an unchanged text too, so the selection is applied either way.
    SetSelection(rSelection);
}

rtl::OUString Edit::GetText() const
{
    return maText;
}

// Clamps both ends into the text but keeps their order: Min is the anchor and Max the cursor, so
// Min may be the larger after selecting backwards. Code that needs the range in order calls
// Justify on a copy.
void Edit::SetSelection(const Selection& rSelection)
{
    Selection aSel(rSelection);
    long nLen = maText.getLength();
    aSel.Min() = std::clamp<long>(aSel.Min(), 0, nLen);
    aSel.Max() = std::clamp<long>(aSel.Max(), 0, nLen);
    maSelection = aSel;
    ImplShowCursor();
    Invalidate();
}

rtl::OUString Edit::GetSelected() const
{
    Selection aSel(maSelection);
    aSel.Justify();
    return maText.copy(aSel.Min(), aSel.Len());
}

// Replaces the selection, or inserts at the cursor if it is empty, and leaves the cursor behind
// the new text. It does not report the change; callers follow up with ImplModified.
void Edit::ReplaceSelected(const rtl::OUString& rStr)
{
    Selection aSel(maSelection);
    aSel.Justify();
    // Room left once the selection is gone: with a limit of 10 and 3 of 8 characters selected, 10
    // - (8 - 3) = 5 fit, and a longer string is cut to 5.
    sal_Int32 nRoom = mnMaxTextLen - (maText.getLength() - sal_Int32(aSel.Len()));
    rtl::OUString aInsert = rStr.getLength() > nRoom ? rStr.copy(0, std::max(nRoom, 0)) : rStr;
    maText = maText.copy(0, aSel.Min()) + aInsert + maText.copy(aSel.Max());
    Window::SetText(maText);
    maSelection = Selection(aSel.Min() + aInsert.getLength());
    ImplShowCursor();
    Invalidate();
}

// An empty selection leaves the clipboard as it is.
void Edit::Copy()
{
    if (ImplMayCopy() && !maSelection.IsEmpty())
        guikit::TextDataObject::CopyStringTo(GetSelected(), GetClipboard());
}

void Edit::Cut()
{
    // Tests what Copy tests as well, so that no text is deleted when Copy would have declined to
    // put it on the clipboard.
    if (mbReadOnly || !ImplMayCopy() || maSelection.IsEmpty())
        return;
    Copy();
    DeleteSelected();
    ImplModified();
}

void Edit::Paste()
{
    if (mbReadOnly)
        return;
    // Text is filtered by ImplPastable first. What exceeds the limit is cut off by
    // ReplaceSelected, unlike typed text, which ImplInsertText refuses whole.
    const rtl::OUString aText = ImplPastable(clipboardTextOf(*this));
    if (aText.isEmpty())
        return;
    ReplaceSelected(aText);
    ImplModified();
}

// Makes the text fit for one line: breaks and tabs become spaces, with CR LF counting as one
// break. "a\r\nb\tc" turns into "a b c".
rtl::OUString Edit::ImplPastable(const rtl::OUString& rStr) const
{
    rtl::OUStringBuffer a(rStr.getLength());
    for (sal_Int32 i = 0; i < rStr.getLength(); ++i)
    {
        const sal_Unicode c = rStr[i];
        if (c == '\r' && i + 1 < rStr.getLength() && rStr[i + 1] == '\n')
            continue;
        a.append(c == '\r' || c == '\n' || c == '\t' ? sal_Unicode(' ') : c);
    }
    return a.makeStringAndClear();
}

// Pixel position of the boundary before character nPos. It measures the shown text, not maText, so
// it also fits a field that displays substitutes. With mnXOffset 20 and a prefix 50 wide, the
// result is 3 - 20 + 50 = 33.
long Edit::ImplXOf(sal_Int32 nPos) const
{
    return EDIT_TEXT_INSET - mnXOffset + (nPos > 0 ? GetTextWidth(ImplShownText(), 0, nPos) : 0);
}

// The reverse of ImplXOf: gives the boundary nearest to nX. With characters 10 wide and a text
// position of 14, boundary 0 fails as 14 is not below 5, and boundary 1 is taken as 14 is below
// 15. Clicks behind the text give its length.
sal_Int32 Edit::ImplPosAt(long nX) const
{
    const rtl::OUString aShown = ImplShownText();
    const long nTextX = nX - EDIT_TEXT_INSET + mnXOffset;
    long nPrev = 0;
    for (sal_Int32 nPos = 0; nPos < aShown.getLength(); ++nPos)
    {
        const long nNext = GetTextWidth(aShown, 0, nPos + 1);
        if (nTextX < (nPrev + nNext) / 2)
            return nPos;
        nPrev = nNext;
    }
    return aShown.getLength();
}

// Adjusts mnXOffset, the pixels scrolled out to the left, just enough to keep the cursor in view.
// It must run after each change of text, selection or width, and before painting, as ImplXOf
// relies on the offset.
void Edit::ImplShowCursor()
{
    // A field not yet placed has no room to scroll in: its text is scrolled when it is sized.
    if (!mbSingleLine || GetSizePixel().Width() <= 2 * EDIT_TEXT_INSET)
    {
        mnXOffset = 0;
        return;
    }
    const long nRoom = std::max<long>(GetSizePixel().Width() - 2 * EDIT_TEXT_INSET, 1);
    const rtl::OUString aShown = ImplShownText();
    const long nCursor = maSelection.Max() > 0 ? GetTextWidth(aShown, 0, maSelection.Max()) : 0;
    // Scrolls only when the cursor has left the visible part. With a room of 100 and an offset of
    // 0, a cursor at 130 moves the offset to 30; a cursor then set to 10 pulls it back to 10.
    if (nCursor - mnXOffset > nRoom)
        mnXOffset = nCursor - nRoom;
    if (nCursor < mnXOffset)
        mnXOffset = nCursor;
    // No room left empty behind the text while some of it is scrolled out to the left.
    const long nWidth = aShown.isEmpty() ? 0 : GetTextWidth(aShown);
    mnXOffset = std::clamp<long>(mnXOffset, 0, std::max<long>(nWidth - nRoom, 0));
    if (nCursor < mnXOffset)
        mnXOffset = nCursor;
}

// Zero or less means no limit. A text already too long is cut at once, with the cursor put at its
// end.
void Edit::SetMaxTextLen(sal_Int32 nMaxLen)
{
    mnMaxTextLen = nMaxLen <= 0 ? EDIT_NOLIMIT : nMaxLen;
    if (maText.getLength() > mnMaxTextLen)
        SetText(maText.copy(0, mnMaxTextLen));
}

void Edit::Modify()
{
    CallEventListeners(VCLEVENT_EDIT_MODIFY);
    // A listener may have destroyed the field, so its members are touched only if it is still
    // alive.
    if (Window::IsAlive(this))
        maModifyHdl.Call(this);
}

void Edit::ImplModified()
{
    // Set before Modify, so that handlers already find the field marked as modified.
    mbModified = true;
    Modify();
}

// Inserts all or nothing: with a limit of 5 and 2 of 4 characters selected, 3 characters go in and
// 4 are refused. False means that nothing changed and no handler was called.
bool Edit::ImplInsertText(const rtl::OUString& rStr)
{
    if (mbReadOnly)
        return false;
    Selection aSel(maSelection);
    aSel.Justify();
    if (maText.getLength() - aSel.Len() + rStr.getLength() > mnMaxTextLen)
        return false;
    ReplaceSelected(rStr);
    ImplModified();
    return true;
}

// Cursor keys and deletion are handled in the switch, where a break means the key is not consumed
// there and goes on to the clipboard shortcuts, then to typed characters, and last to Control.
void Edit::KeyInput(const KeyEvent& rKEvt)
{
    const KeyCode& rCode = rKEvt.GetKeyCode();
    sal_uInt16 nCode = rCode.GetCode();
    long nLen = maText.getLength();
    // Moves the cursor end, clamped to the text. Without Shift the anchor follows and the
    // selection collapses; with Shift it stays and the selection grows or shrinks.
    auto moveTo = [&](long nPos)
    {
        Selection aSel(maSelection);
        aSel.Max() = std::clamp<long>(nPos, 0, nLen);
        if (!rCode.IsShift())
            aSel.Min() = aSel.Max();
        SetSelection(aSel);
    };
    switch (nCode)
    {
    case KEY_LEFT:
        if (!rCode.IsMod1() && !rCode.IsMod2())
            return moveTo(maSelection.Max() - 1);
        break;
    case KEY_RIGHT:
        if (!rCode.IsMod1() && !rCode.IsMod2())
            return moveTo(maSelection.Max() + 1);
        break;
    case KEY_HOME:
        return moveTo(0);
    case KEY_END:
        return moveTo(nLen);
    case KEY_BACKSPACE:
    case KEY_DELETE:
        // Shift+Delete has to leave the switch here, as it means Cut further down.
        if (mbReadOnly || rCode.IsMod2() || (nCode == KEY_DELETE && rCode.IsShift()))
            break;
        // With nothing selected, the neighbouring character is selected first, so that one call
        // removes either case. At position 3 Backspace takes 2 to 3 and Delete 3 to 4; at the
        // text's edge the key is consumed without a change.
        if (maSelection.IsEmpty())
        {
            long nPos = maSelection.Min();
            if (nCode == KEY_BACKSPACE ? nPos == 0 : nPos == nLen)
                return;
            maSelection =
                nCode == KEY_BACKSPACE ? Selection(nPos - 1, nPos) : Selection(nPos, nPos + 1);
        }
        ReplaceSelected(rtl::OUString());
        ImplModified();
        return;
    case KEY_A:
        if (rCode.IsMod1() && !rCode.IsMod2())
            return SetSelection(Selection(0, nLen));
        break;
    default:
        break;
    }
    const bool bPlainMod1 = rCode.IsMod1() && !rCode.IsMod2() && !rCode.IsShift();
    const bool bPlainShift = rCode.IsShift() && !rCode.IsMod1() && !rCode.IsMod2();
    if ((bPlainMod1 && nCode == KEY_C) || (bPlainMod1 && nCode == KEY_INSERT))
        return Copy();
    if ((bPlainMod1 && nCode == KEY_X) || (bPlainShift && nCode == KEY_DELETE))
        return Cut();
    if ((bPlainMod1 && nCode == KEY_V) || (bPlainShift && nCode == KEY_INSERT))
        return Paste();
    sal_Unicode c = rKEvt.GetCharCode();
    // Control characters, DEL and combinations with Mod1 or Mod2 are not typed as text.
    if (c >= 0x20 && c != 0x7F && !rCode.IsMod1() && !rCode.IsMod2())
    {
        // A character refused for lack of room is swallowed, while a read-only field passes the
        // key on. mbReadOnly is read only after a refusal, when no handler has run.
        if (!ImplInsertText(rtl::OUString(c)) && mbReadOnly)
            Control::KeyInput(rKEvt);
        return;
    }
    Control::KeyInput(rKEvt);
}

void Edit::MouseButtonDown(const MouseEvent& rMEvt)
{
    if (!HasFocus())
        GrabFocus();
    // GrabFocus can run handlers that destroy the field, hence the check before going on.
    if (!rMEvt.IsLeft() || !Window::IsAlive(this))
        return;
    // The cursor goes to the character boundary nearest the click; Shift keeps the anchor.
    const sal_Int32 nPos = ImplPosAt(rMEvt.GetPosPixel().X());
    // A double click selects everything and returns before a drag begins, so later moves do not
    // alter that selection.
    if (rMEvt.GetClicks() == 2)
        return SetSelection(Selection(0, maText.getLength()));
    SetSelection(rMEvt.IsShift() ? Selection(maSelection.Min(), nPos) : Selection(nPos));
    // From here MouseMove extends the selection. The capture brings moves beyond the field's edge
    // too, and whatever ends the drag must both clear the flag and release the mouse.
    mbSelecting = true;
    CaptureMouse();
}

void Edit::MouseMove(const MouseEvent& rMEvt)
{
    if (!mbSelecting)
        return Control::MouseMove(rMEvt);
    if (!rMEvt.IsLeft())
    {
        // The button went up outside every window of the process.
        mbSelecting = false;
        ReleaseMouse();
        return;
    }
    // The anchor stays where the button went down; only the cursor end follows the pointer.
    SetSelection(Selection(maSelection.Min(), ImplPosAt(rMEvt.GetPosPixel().X())));
}

void Edit::MouseButtonUp(const MouseEvent& rMEvt)
{
    if (!mbSelecting)
        return Control::MouseButtonUp(rMEvt);
    mbSelecting = false;
    ReleaseMouse();
}

// A new width changes the room for the text, so the scroll offset is worked out again.
void Edit::Resize()
{
    Control::Resize();
    ImplShowCursor();
}

// Repaints because Paint shows the selection and the cursor only while the field has the focus.
void Edit::GetFocus()
{
    Control::GetFocus();
    Invalidate();
}

void Edit::LoseFocus()
{
    // Ends a drag still under way, as the mouse would otherwise stay captured by a field that has
    // lost the focus.
    if (mbSelecting)
    {
        mbSelecting = false;
        ReleaseMouse();
    }
    Control::LoseFocus();
    Invalidate();
}

void Edit::FillAccessibleStates(sal_uInt64& rStates) const
{
    if (!mbReadOnly)
        rStates |= ACCESSIBLE_STATE_EDITABLE;
}

// Draws from back to front: field, selection, text, cursor. The selection has to come before the
// text, which it would otherwise cover.
void Edit::Paint(const Rectangle&)
{
    Rectangle aRect(Point(), GetSizePixel());
    if (GetStyle() & WB_NOBORDER)
    {
        SetLineColor();
        SetFillColor(Color(guikit::look::FIELD));
        DrawRect(aRect);
    }
    else
        ImplDrawField(aRect);
    // Clips to one pixel inside the border, so that scrolled text and the highlight cannot paint
    // over it. The Pop at the end undoes the clip.
    const Rectangle aInner(1, 1, aRect.Right() - 1, aRect.Bottom() - 1);
    Push(PUSH_CLIPREGION);
    IntersectClipRegion(aInner);
    const bool bFocus = HasFocus();
    if (!maSelection.IsEmpty() && bFocus)
    {
        Selection aSel(maSelection);
        aSel.Justify();
        SetLineColor();
        SetFillColor(Color(guikit::look::HIGHLIGHT));
        DrawRect(Rectangle(ImplXOf(aSel.Min()), 2, ImplXOf(aSel.Max()), aRect.Bottom() - 2));
    }
    // The text as it stands: a tilde is no mnemonic marker here.
    const rtl::OUString aShown = ImplShownText();
    if (!aShown.isEmpty())
    {
        SetTextColor(Color(!IsEnabled()            ? guikit::look::DISABLED_TEXT
                           : IsControlForeground() ? GetControlForeground().GetColor()
                                                   : guikit::look::TEXT));
        const long nWidth = GetTextWidth(aShown);
        // The rectangle starts where the scrolled text starts, which may lie left of the field:
        // with mnXOffset 20 it begins at 3 - 20 = -17, and the clip hides the excess.
        DrawText(Rectangle(ImplXOf(0), aRect.Top(), ImplXOf(0) + nWidth + 1, aRect.Bottom()),
                 aShown, TEXT_DRAW_LEFT | TEXT_DRAW_VCENTER);
    }
    // A read-only or disabled field shows no cursor, though a read-only one can still show a
    // selection.
    if (bFocus && !mbReadOnly && IsEnabled())
    {
        const long nX = ImplXOf(maSelection.Max());
        SetLineColor(Color(guikit::look::TEXT));
        DrawLine(Point(nX, 3), Point(nX, aRect.Bottom() - 3));
    }
    Pop();
}

MultiLineEdit::MultiLineEdit(Window* pParent, WinBits nStyle) : Edit(pParent, nStyle)
{
    // Turns off horizontal scrolling: ImplShowCursor then keeps mnXOffset at 0.
    mbSingleLine = false;
}

// Counts breaks plus one, so an empty text has one line and "a\n" has two. Lines wrapped for
// display are not counted.
sal_Int32 MultiLineEdit::GetLineCount() const
{
    rtl::OUString aText = GetText();
    sal_Int32 n = 1;
    for (sal_Int32 i = 0; i < aText.getLength(); ++i)
        if (aText[i] == '\n')
            ++n;
    return n;
}

void MultiLineEdit::KeyInput(const KeyEvent& rKEvt)
{
    const KeyCode& rCode = rKEvt.GetKeyCode();
    // Return is consumed even if the limit refuses the break. In a read-only field, or with a
    // modifier, the key goes on to Edit.
    if (rCode.GetCode() == KEY_RETURN && !rCode.GetModifier() && !IsReadOnly())
    {
        ImplInsertText(rtl::OUString(u"\n"));
        return;
    }
    Edit::KeyInput(rKEvt);
}

// Unlike the single-line version this keeps tabs as well: "a\r\nb\rc\td" becomes "a\nb\nc\td".
rtl::OUString MultiLineEdit::ImplPastable(const rtl::OUString& rStr) const
{
    // Line breaks stay, written as the field writes them.
    rtl::OUStringBuffer a(rStr.getLength());
    for (sal_Int32 i = 0; i < rStr.getLength(); ++i)
    {
        if (rStr[i] == '\r' && i + 1 < rStr.getLength() && rStr[i + 1] == '\n')
            continue;
        a.append(rStr[i] == '\r' ? sal_Unicode('\n') : rStr[i]);
    }
    return a.makeStringAndClear();
}

void MultiLineEdit::Paint(const Rectangle&)
{
    Rectangle aRect(Point(), GetSizePixel());
    ImplDrawField(aRect);
    aRect.Left() += 3;
    aRect.Top() += 2;
    ImplDrawText(aRect, GetText(), TEXT_DRAW_LEFT | TEXT_DRAW_TOP | TEXT_DRAW_MULTILINE);
}

// ---- SpinField ------------------------------------------------------------------------------

SpinField::SpinField(Window* pParent, WinBits nStyle) : Edit(pParent, nStyle) {}

// Only tells the handler; a field with a value changes it first and then calls this, as
// NumericField does.
void SpinField::Up()
{
    maUpHdl.Call(this);
}

void SpinField::Down()
{
    maDownHdl.Call(this);
}

void SpinField::KeyInput(const KeyEvent& rKEvt)
{
    const KeyCode& rCode = rKEvt.GetKeyCode();
    // Arrow keys with a modifier are no spin step and go on to Edit.
    if (!rCode.GetModifier() && rCode.GetCode() == KEY_UP)
        return Up();
    if (!rCode.GetModifier() && rCode.GetCode() == KEY_DOWN)
        return Down();
    Edit::KeyInput(rKEvt);
}

// ---- NumericField ---------------------------------------------------------------------------

NumericField::NumericField(Window* pParent, WinBits nStyle) : SpinField(pParent, nStyle)
{
    SetText(CreateFieldText(0));
}

// std::clamp needs its lower bound not above the upper one. If mnMax is below mnMin, the range
// shrinks to mnMin alone: a minimum of 10 with a maximum of 5 always gives 10.
sal_Int64 NumericField::ImplClamp(sal_Int64 n) const
{
    return std::clamp(n, mnMin, std::max(mnMin, mnMax));
}

void NumericField::SetMin(sal_Int64 nNewMin)
{
    mnMin = nNewMin;
    // Setting the value again brings it into the new range and rewrites the text.
    SetValue(mnValue);
}

void NumericField::SetMax(sal_Int64 nNewMax)
{
    mnMax = nNewMax;
    SetValue(mnValue);
}

// Values are integers counted in the last decimal place, and a change of digits does not rescale
// them: 1234 shows as 12.34 with two digits and as 123.4 with one. More than 9 digits are cut to
// 9, which keeps the scaling in ImplParse small.
void NumericField::SetDecimalDigits(sal_uInt16 nDigits)
{
    mnDecimalDigits = std::min<sal_uInt16>(nDigits, 9);
    SetValue(mnValue);
}

// Sets value and text together without calling the modify handler, so code can set a value without
// it looking like user input.
void NumericField::SetValue(sal_Int64 nNewValue)
{
    mnValue = ImplClamp(nNewValue);
    SetText(CreateFieldText(mnValue));
}

// Reads what the field shows now, which may be typed text not yet stored in mnValue. Unreadable
// text gives the last stored value; neither case changes the field.
sal_Int64 NumericField::GetValue() const
{
    sal_Int64 n = 0;
    return ImplParse(GetText(), n) ? ImplClamp(n) : mnValue;
}

bool NumericField::IsEmptyFieldValue() const
{
    // Spaces alone count as empty, but only where the field allows emptiness.
    return mbEmptyAllowed && GetText().trim().isEmpty();
}

void NumericField::SetEmptyFieldValue()
{
    if (mbEmptyAllowed)
        SetText(rtl::OUString());
}

// The counterpart of ImplParse, which must be able to read what this writes, unit included.
rtl::OUString NumericField::CreateFieldText(sal_Int64 nValue) const
{
    bool bNeg = nValue < 0;
    // Work in unsigned so that the smallest value formats too.
    sal_uInt64 nAbs = bNeg ? sal_uInt64(0) - sal_uInt64(nValue) : sal_uInt64(nValue);
    std::string aDigits = std::to_string(nAbs);
    if (mnDecimalDigits)
    {
        // Pads with zeros so that a digit stands before the point: -5 with two digits goes from
        // "5" to "005", "0.05" and then "-0.05".
        if (aDigits.size() <= mnDecimalDigits)
            aDigits.insert(0, mnDecimalDigits + 1 - aDigits.size(), '0');
        aDigits.insert(aDigits.size() - mnDecimalDigits, 1, '.');
    }
    rtl::OUString aText = rtl::OUString::createFromAscii((bNeg ? "-" + aDigits : aDigits).c_str());
    rtl::OUString aUnit = ImplUnitText();
    return aUnit.isEmpty() ? aText : aText + " " + aUnit;
}

// Reads a number with or without the unit, taking point or comma as the decimal separator. Surplus
// decimals are dropped, not rounded: "1,259" with two digits gives 1 and 25, and so 125. On
// failure rValue stays untouched.
bool NumericField::ImplParse(const rtl::OUString& rText, sal_Int64& rValue) const
{
    rtl::OUString aText = rText.trim();
    rtl::OUString aUnit = ImplUnitText();
    if (!aUnit.isEmpty() && aText.endsWith(aUnit))
        aText = aText.copy(0, aText.getLength() - aUnit.getLength()).trim();
    if (aText.isEmpty())
        return false;
    sal_Int32 i = 0;
    bool bNeg = false;
    if (aText[0] == '-' || aText[0] == '+')
    {
        bNeg = aText[0] == '-';
        ++i;
    }
    sal_Int64 nInt = 0;
    sal_Int64 nFrac = 0;
    sal_uInt16 nFracDigits = 0;
    bool bAny = false, bPoint = false;
    // Checked before each multiplication by ten. Up to this limit the product, a further digit and
    // the fraction of at most nine digits still fit in 64 bits.
    const sal_Int64 nLimit = std::numeric_limits<sal_Int64>::max() / 100;
    for (; i < aText.getLength(); ++i)
    {
        sal_Unicode c = aText[i];
        if ((c == '.' || c == ',') && !bPoint)
        {
            bPoint = true;
            continue;
        }
        // A second separator ends up here too, so "1.2.3" is no number.
        if (c < '0' || c > '9')
            return false;
        bAny = true;
        if (!bPoint)
        {
            if (nInt > nLimit)
                return false;
            nInt = nInt * 10 + (c - '0');
        }
        else if (nFracDigits < mnDecimalDigits)
        {
            nFrac = nFrac * 10 + (c - '0');
            ++nFracDigits;
        }
    }
    // A sign or a separator alone is not a number.
    if (!bAny)
        return false;
    // Fills up missing decimals: "1.5" with two digits has read 5, which becomes 50, and the loop
    // below scales 1 to 100, giving 150.
    for (; nFracDigits < mnDecimalDigits; ++nFracDigits)
        nFrac *= 10;
    for (sal_uInt16 d = 0; d < mnDecimalDigits; ++d)
    {
        if (nInt > nLimit)
            return false;
        nInt *= 10;
    }
    rValue = bNeg ? -(nInt + nFrac) : nInt + nFrac;
    return true;
}

// Takes over what was typed and writes it in standard form. Unreadable text is replaced by the
// last stored value, while an allowed empty field stays empty.
void NumericField::Reformat()
{
    if (IsEmptyFieldValue())
        return;
    sal_Int64 n = 0;
    if (ImplParse(GetText(), n))
        mnValue = ImplClamp(n);
    SetText(CreateFieldText(mnValue));
}

void NumericField::Up()
{
    // Steps from GetValue, so a number just typed counts, and SetValue keeps the result in range.
    // Value and text are updated before any handler is told.
    SetValue(GetValue() + mnSpinSize);
    ImplModified();
    SpinField::Up();
}

void NumericField::Down()
{
    SetValue(GetValue() - mnSpinSize);
    ImplModified();
    SpinField::Down();
}

void NumericField::LoseFocus()
{
    // Typed text is stored and tidied before the base class handles the loss of focus.
    Reformat();
    SpinField::LoseFocus();
}

// ---- MetricField ----------------------------------------------------------------------------

MetricField::MetricField(Window* pParent, WinBits nStyle) : NumericField(pParent, nStyle) {}

// Changes the label, not the number: 250 with one digit goes from "25.0 mm" to "25.0 cm". Use
// ConvertValue to keep the length.
void MetricField::SetUnit(FieldUnit eUnit)
{
    meUnit = eUnit;
    SetText(CreateFieldText(mnValue));
}

void MetricField::SetCustomUnitText(const rtl::OUString& rText)
{
    maCustomUnitText = rText;
    SetText(CreateFieldText(mnValue));
}

// Supplies the unit both for writing the text and for stripping it when the text is read.
rtl::OUString MetricField::ImplUnitText() const
{
    return meUnit == FUNIT_CUSTOM ? maCustomUnitText : guikit::FieldUnitText(meUnit);
}

rtl::OUString guikit::FieldUnitText(FieldUnit eUnit)
{
    switch (eUnit)
    {
    case FUNIT_MM:
        return rtl::OUString(u"mm");
    case FUNIT_CM:
        return rtl::OUString(u"cm");
    case FUNIT_M:
        return rtl::OUString(u"m");
    case FUNIT_KM:
        return rtl::OUString(u"km");
    case FUNIT_TWIP:
        return rtl::OUString(u"twips");
    case FUNIT_POINT:
        return rtl::OUString(u"pt");
    case FUNIT_PICA:
        return rtl::OUString(u"pi");
    case FUNIT_INCH:
        return rtl::OUString(u"\"");
    case FUNIT_FOOT:
        return rtl::OUString(u"ft");
    case FUNIT_MILE:
        return rtl::OUString(u"miles");
    case FUNIT_PERCENT:
        return rtl::OUString(u"%");
    case FUNIT_CUSTOM:
    case FUNIT_100TH_MM:
    case FUNIT_NONE:
        break;
    }
    // Without a unit text CreateFieldText adds neither unit nor space.
    return rtl::OUString();
}

// On false rNum is not written, so callers must check the result before using the fraction.
bool guikit::UnitIn100thMM(FieldUnit eUnit, sal_Int64& rNum, sal_Int64& rDen)
{
    rDen = 1;
    switch (eUnit)
    {
    case FUNIT_100TH_MM:
        rNum = 1;
        return true;
    case FUNIT_MM:
        rNum = 100;
        return true;
    case FUNIT_CM:
        rNum = 1000;
        return true;
    case FUNIT_M:
        rNum = 100000;
        return true;
    case FUNIT_KM:
        rNum = 100000000;
        return true;
    case FUNIT_INCH:
        rNum = 2540;
        return true;
    case FUNIT_FOOT:
        rNum = 2540 * 12;
        return true;
    case FUNIT_MILE:
        rNum = sal_Int64(2540) * 12 * 5280;
        return true;
    case FUNIT_POINT:
        // An inch is 2540 hundredths of a millimetre and holds 72 points, 6 picas or 1440 twips.
        // Kept as fractions, these convert without loss before the final rounding.
        rNum = 2540;
        rDen = 72;
        return true;
    case FUNIT_PICA:
        rNum = 2540;
        rDen = 6;
        return true;
    case FUNIT_TWIP:
        rNum = 2540;
        rDen = 1440;
        return true;
    case FUNIT_NONE:
    case FUNIT_CUSTOM:
    case FUNIT_PERCENT:
        break;
    }
    return false;
}

// A unit that is no length, such as percent, leaves the value as it is. For 1.0 inch in mm, held
// as 10 with one digit: (10 * 2540 + 50) / 100 = 254, shown as 25.4.
sal_Int64 MetricField::ConvertValue(sal_Int64 nValue, sal_uInt16, FieldUnit eInUnit,
                                    FieldUnit eOutUnit)
{
    if (eInUnit == eOutUnit)
        return nValue;
    sal_Int64 nInNum, nInDen, nOutNum, nOutDen;
    if (!guikit::UnitIn100thMM(eInUnit, nInNum, nInDen) ||
        !guikit::UnitIn100thMM(eOutUnit, nOutNum, nOutDen))
        return nValue;
    // value * (inNum/inDen) / (outNum/outDen), rounded half away from zero; both sides carry
    // the same decimal digits, so they cancel out.
    __int128 nN = __int128(nValue) * nInNum * nOutDen;
    __int128 nD = __int128(nInDen) * nOutNum;
    // Integer division cuts towards zero, so half the divisor is added or subtracted by sign; 128
    // bits leave room for the products.
    __int128 nQ = (nN >= 0 ? nN + nD / 2 : nN - nD / 2) / nD;
    return sal_Int64(nQ);
}

void MetricField::SetValue(sal_Int64 nValue, FieldUnit eInUnit)
{
    // Converts first, as the limits are kept in the field's own unit. nValue must carry the
    // field's number of decimal digits.
    SetValue(ConvertValue(nValue, mnDecimalDigits, eInUnit, meUnit));
}

sal_Int64 MetricField::GetValue(FieldUnit eOutUnit) const
{
    return ConvertValue(GetValue(), mnDecimalDigits, meUnit, eOutUnit);
}

PasswordEdit::PasswordEdit(Window* pParent, WinBits nStyle) : Edit(pParent, nStyle)
{
    SetAccessibleName(rtl::OUString(u"Password"));
}

// One asterisk for each character, so positions in the shown text and in the real one agree and
// the cursor, clicks and selection work unchanged. GetText still returns the real text.
rtl::OUString PasswordEdit::ImplShownText() const
{
    rtl::OUStringBuffer aBullets;
    for (sal_Int32 i = 0; i < GetText().getLength(); ++i)
        aBullets.append(u'*');
    return aBullets.makeStringAndClear();
}
