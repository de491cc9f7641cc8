// Control base, fixed texts and lines, buttons, check and radio boxes.

#include <guikit/accessible.hxx>
#include <guikit/button.hxx>
#include <guikit/dialog.hxx>
#include <guikit/menu.hxx>
#include <guikit/mnemonic.hxx>

#include <rtl/ustrbuf.hxx>

#include <algorithm>

namespace
{
// The square of a check box and the circle of a radio button, and the gap to their text.
constexpr long MARK_SIZE = 12;
constexpr long MARK_TEXT_GAP = 4;

// The square sits at the left edge, centred vertically, and shrinks with a low control. A height
// of 20 gives a 12 pixel box at y 4; a height of 8 gives an 8 pixel box at y 0.
Rectangle markRect(const Size& rControl)
{
    const long nBox = std::min<long>(MARK_SIZE, rControl.Height());
    return Rectangle(Point(0, (rControl.Height() - nBox) / 2), Size(nBox, nBox));
}

// The search starts at the parent, so a dialog passed in is not its own answer. With nested
// dialogs the nearest one wins, and null comes back when there is none.
Dialog* findDialog(Window* pWindow)
{
    for (Window* p = pWindow ? pWindow->GetParent() : nullptr; p; p = p->GetParent())
        if (auto* pDialog = dynamic_cast<Dialog*>(p))
            return pDialog;
    return nullptr;
}
// A standard button with a click handler of its own runs it; without one, it ends the
// dialog it sits in: returns that dialog, or null when there is nothing to end.
Dialog* dialogToEnd(PushButton& rButton)
{
    if (rButton.GetClickHdl().IsSet())
    {
        // The qualified name bypasses virtual dispatch. A plain Click() would land in
        // OKButton::Click or CancelButton::Click again, which call this function, and so recurse
        // without end.
        rButton.PushButton::Click();
        return nullptr;
    }
    // This path does not go through Button::Click, so the listeners have to be told of the click
    // here. One of them may delete the button, hence the test before its parents are walked.
    rButton.CallEventListeners(VCLEVENT_BUTTON_CLICK);
    return Window::IsAlive(&rButton) ? findDialog(&rButton) : nullptr;
}
} // namespace

// ---- Control --------------------------------------------------------------------------------

Control::Control(Window* pParent, WinBits nStyle) : Window(pParent, nStyle)
{
    ImplInitFont();
}

void Control::ImplInitFont()
{
    Font aFont(rtl::OUString(u"DejaVu Sans"), Size(0, 12));
    SetFont(aFont);
    SetTextColor(Color(guikit::look::TEXT));
}

// Two pixels are added to the font's height; the optimal sizes of the controls build on this
// value.
long Control::ImplLineHeight() const
{
    return GetTextHeight() + 2;
}

Size Control::GetOptimalSize(long) const
{
    // The mnemonic marker is not shown as a character, so it is taken out before measuring. Text
    // 40 wide and 14 high gives 40 + 12 by 14 + 2 + 6, that is 52 by 22. The width limit is
    // ignored.
    return Size(GetTextWidth(GetNonMnemonicString(GetText())) + 12, ImplLineHeight() + 6);
}

void Control::ImplDrawFace(const Rectangle& rRect, bool bPressed)
{
    SetLineColor(Color(guikit::look::SHADOW));
    // The pressed colour beats a control background, otherwise a button with its own colour would
    // show no change when pressed.
    SetFillColor(Color(bPressed                ? guikit::look::CHECKED
                       : IsControlBackground() ? GetControlBackground().GetColor()
                                               : guikit::look::FACE));
    DrawRect(rRect);
}

void Control::ImplDrawField(const Rectangle& rRect)
{
    // A field given a control background (a read-only look) is filled with it.
    SetLineColor(Color(guikit::look::SHADOW));
    SetFillColor(IsControlBackground() ? GetControlBackground() : Color(guikit::look::FIELD));
    DrawRect(rRect);
}

// The text colour is set anew on each call, so a change of the enabled state shows at the next
// paint. Disabled beats a control foreground, which beats the default.
void Control::ImplDrawText(const Rectangle& rRect, const rtl::OUString& rText, sal_uInt16 nStyle)
{
    if (rText.isEmpty())
        return;
    SetTextColor(Color(!IsEnabled()            ? guikit::look::DISABLED_TEXT
                       : IsControlForeground() ? GetControlForeground().GetColor()
                                               : guikit::look::TEXT));
    DrawMnemonicText(*this, rRect, rText, nStyle);
}

FixedText::FixedText(Window* pParent, WinBits nStyle) : Control(pParent, nStyle) {}

void FixedText::Paint(const Rectangle&)
{
    const WinBits nStyle = GetStyle();
    // Text wraps at the control's width whatever the style bits say; they choose only between
    // centre and left, and between middle and top.
    ImplDrawText(Rectangle(Point(), GetSizePixel()), GetText(),
                 ((nStyle & WB_CENTER) ? TEXT_DRAW_CENTER : TEXT_DRAW_LEFT) |
                     ((nStyle & WB_VCENTER) ? TEXT_DRAW_VCENTER : TEXT_DRAW_TOP) |
                     TEXT_DRAW_WORDBREAK | TEXT_DRAW_MULTILINE);
}

Size FixedText::GetOptimalSize(long nMaxWidth) const
{
    const rtl::OUString aShown = GetNonMnemonicString(GetText());
    // Without a limit the text is measured as one line. With one, it is wrapped into a rectangle
    // of that width and 32767 height, tall enough that the height does not act as a limit, and the
    // size the text really took is returned.
    if (nMaxWidth <= 0)
        return Size(GetTextWidth(aShown), ImplLineHeight());
    Rectangle aRect = GetTextRect(Rectangle(Point(), Size(nMaxWidth, 0x7FFF)), aShown,
                                  TEXT_DRAW_WORDBREAK | TEXT_DRAW_MULTILINE);
    return aRect.GetSize();
}

FixedLine::FixedLine(Window* pParent, WinBits nStyle) : Control(pParent, nStyle) {}

void FixedLine::Paint(const Rectangle&)
{
    Size aSize = GetSizePixel();
    SetLineColor(Color(guikit::look::SHADOW));
    // The vertical form is a bare line down the middle; its text is not drawn.
    if (GetStyle() & WB_VERT)
    {
        DrawLine(Point(aSize.Width() / 2, 0), Point(aSize.Width() / 2, aSize.Height() - 1));
        return;
    }
    // The line begins 4 pixels after the text and shares its middle. Text 60 wide in a control 200
    // wide gives a line from x 64 to 199; without text it starts at 0. Text that fills the width
    // leaves no room, and the line is left out.
    long nTextWidth = GetText().isEmpty() ? 0 : GetTextWidth(GetText()) + 4;
    ImplDrawText(Rectangle(Point(), aSize), GetText(), TEXT_DRAW_LEFT | TEXT_DRAW_VCENTER);
    if (nTextWidth < aSize.Width())
        DrawLine(Point(nTextWidth, aSize.Height() / 2),
                 Point(aSize.Width() - 1, aSize.Height() / 2));
}

FixedImage::FixedImage(Window* pParent, WinBits nStyle) : Control(pParent, nStyle) {}

void FixedImage::SetImage(const Image& rImage)
{
    maImage = rImage;
    Invalidate();
}

void FixedImage::Paint(const Rectangle&)
{
    if (!maImage)
        return;
    const Size aOwn = GetSizePixel();
    Size aImage = maImage.GetSizePixel();
    // One side too long is enough to scale. An image that fits keeps its own size and is only
    // centred, never enlarged.
    if (aImage.Width() > aOwn.Width() || aImage.Height() > aOwn.Height())
    {
        // Scaled down with its sides kept in proportion.
        const double fScale = std::min(double(aOwn.Width()) / double(aImage.Width()),
                                       double(aOwn.Height()) / double(aImage.Height()));
        // Rounding down could make a thin image vanish: 1000 by 1 scaled by 0.1 would have height
        // 0, so each side keeps at least one pixel.
        aImage = Size(std::max(1L, long(aImage.Width() * fScale)),
                      std::max(1L, long(aImage.Height() * fScale)));
    }
    DrawBitmapEx(Point((aOwn.Width() - aImage.Width()) / 2, (aOwn.Height() - aImage.Height()) / 2),
                 aImage, maImage.GetBitmapEx());
}

// ---- Button ---------------------------------------------------------------------------------

Button::Button(Window* pParent, WinBits nStyle) : Control(pParent, nStyle) {}

// Listeners hear of the click before the handler runs. Either may delete the button, so it is
// tested before the handler call, and nothing of it is touched after that.
void Button::Click()
{
    if (!Window::IsAlive(this))
        return;
    CallEventListeners(VCLEVENT_BUTTON_CLICK);
    if (Window::IsAlive(this))
        maClickHdl.Call(this);
}

void Button::SetSymbol(sal_uInt16 nSymbol)
{
    mnSymbol = nSymbol;
    Invalidate();
}

void Button::KeyInput(const KeyEvent& rKEvt)
{
    const KeyCode& rCode = rKEvt.GetKeyCode();
    // Return presses a push button; a check or radio box leaves it to its dialog, whose
    // default button it presses, so the box is not changed on the way.
    const bool bPress = rCode.GetCode() == KEY_SPACE ||
                        (rCode.GetCode() == KEY_RETURN && dynamic_cast<PushButton*>(this));
    // Any modifier turns the key into something else than a press, so Shift with Space goes on to
    // the base class like every other key.
    if (!rCode.GetModifier() && bPress)
    {
        // Click is virtual, so a check box toggles and an OK button ends its dialog just as they
        // do for the mouse.
        Click();
        return;
    }
    Control::KeyInput(rKEvt);
}

PushButton::PushButton(Window* pParent, WinBits nStyle) : Button(pParent, nStyle) {}

void PushButton::MouseButtonDown(const MouseEvent& rMEvt)
{
    if (!rMEvt.IsLeft())
        return;
    GrabFocus();
    // From here until the release the button is painted pressed. The click itself waits for
    // MouseButtonUp.
    mbTracking = true;
    // Without the capture a release outside the button would go to another window, and this one
    // would stay in its tracking state.
    CaptureMouse();
    Invalidate();
}

void PushButton::MouseButtonUp(const MouseEvent& rMEvt)
{
    // A release whose press did not start on this button is not a click.
    if (!mbTracking)
        return;
    // Tracking, capture and repaint are all settled before Click, because the handler may delete
    // the button or open a dialog.
    mbTracking = false;
    ReleaseMouse();
    Invalidate();
    // Released outside the button: no click, as on every toolkit.
    if (Rectangle(Point(), GetSizePixel()).IsInside(rMEvt.GetPosPixel()))
        Click();
}

// Sets only the lasting pressed look; it runs no handler and tells no listener. An unchanged value
// causes no repaint.
void PushButton::SetPressed(bool bPressed)
{
    if (mbPressed == bPressed)
        return;
    mbPressed = bPressed;
    Invalidate();
}

void PushButton::FillAccessibleStates(sal_uInt64& rStates) const
{
    // Only the lasting state is reported as checked, not the short press while the mouse is
    // tracked.
    if (mbPressed)
        rStates |= ACCESSIBLE_STATE_CHECKED;
}

Size PushButton::GetOptimalSize(long nMaxWidth) const
{
    Size aSize = Control::GetOptimalSize(nMaxWidth);
    // Short labels still give a usable button: text 20 wide would ask for 32 and gets 50.
    aSize.Width() = std::max<long>(aSize.Width(), 50);
    return aSize;
}

void Control::ImplDrawSymbol(const Rectangle& rRect, sal_uInt16 nSymbol)
{
    // A small triangle: up, down or (play) right.
    const long cx = rRect.Left() + rRect.GetWidth() / 2, cy = rRect.Top() + rRect.GetHeight() / 2;
    Polygon aTri(3);
    if (nSymbol == SYMBOL_PLAY)
    {
        aTri.SetPoint(Point(cx - 3, cy - 4), 0);
        aTri.SetPoint(Point(cx - 3, cy + 4), 1);
        aTri.SetPoint(Point(cx + 3, cy), 2);
    }
    else
    {
        // The sign turns one shape both ways. With -1 the base lies at cy + 2 and the tip at cy -
        // 2, pointing up; with 1 it is the reverse. Any symbol other than play and spin up is
        // drawn pointing down.
        long d = nSymbol == SYMBOL_SPIN_UP ? -1 : 1;
        aTri.SetPoint(Point(cx - 4, cy - 2 * d), 0);
        aTri.SetPoint(Point(cx + 4, cy - 2 * d), 1);
        aTri.SetPoint(Point(cx, cy + 2 * d), 2);
    }
    SetLineColor();
    SetFillColor(Color(guikit::look::TEXT));
    DrawPolygon(aTri);
}

void PushButton::Paint(const Rectangle&)
{
    Rectangle aRect(Point(), GetSizePixel());
    ImplDrawFace(aRect, mbTracking || mbPressed);
    if (IsDefaultButton())
    {
        // The fill is switched off so that this second rectangle only redraws the border in the
        // text colour; with a fill it would cover the face just drawn.
        SetFillColor();
        SetLineColor(Color(guikit::look::TEXT));
        DrawRect(aRect);
    }
    // A symbol takes the place of the text, which is then not drawn at all.
    if (GetSymbol() != SYMBOL_NOSYMBOL)
    {
        ImplDrawSymbol(aRect, GetSymbol());
        return;
    }
    ImplDrawText(aRect, GetText(), TEXT_DRAW_CENTER | TEXT_DRAW_VCENTER);
}

OKButton::OKButton(Window* pParent, WinBits nStyle) : PushButton(pParent, nStyle)
{
    SetText(rtl::OUString(u"OK"));
}

void OKButton::Click()
{
    // With a click handler set, dialogToEnd has already run it and returns null, so the handler
    // alone decides whether the dialog ends. In a dialog that is not executing, OK has no effect
    // beyond telling the listeners.
    if (Dialog* pDialog = dialogToEnd(*this))
        if (pDialog->IsInExecute())
            pDialog->EndDialog(RET_OK);
}

CancelButton::CancelButton(Window* pParent, WinBits nStyle) : PushButton(pParent, nStyle)
{
    SetText(rtl::OUString(u"Cancel"));
}

void CancelButton::Click()
{
    Dialog* pDialog = dialogToEnd(*this);
    if (!pDialog)
        return;
    // An executing dialog ends with RET_CANCEL, without the close event that Close sends. One that
    // is merely shown has no result to give and is closed, which hides it.
    if (pDialog->IsInExecute())
        pDialog->EndDialog(RET_CANCEL);
    else
        pDialog->Close();
}

HelpButton::HelpButton(Window* pParent, WinBits nStyle) : PushButton(pParent, nStyle)
{
    SetText(rtl::OUString(u"Help"));
}

// ---- CheckBox -------------------------------------------------------------------------------

CheckBox::CheckBox(Window* pParent, WinBits nStyle) : Button(pParent, nStyle) {}

// Sets the state from code: listeners hear of a real change, but the toggle handler is left to
// Click.
void CheckBox::SetState(TriState eState)
{
    // A box with two states cannot show the third, so it falls back to unchecked before the
    // comparison below.
    if (eState == STATE_DONTKNOW && !mbTriState)
        eState = STATE_NOCHECK;
    if (meState == eState)
        return;
    meState = eState;
    Invalidate();
    CallEventListeners(VCLEVENT_CHECKBOX_TOGGLE);
}

void CheckBox::Click()
{
    // With three states the order is unchecked, checked, undetermined and back to unchecked; with
    // two, the undetermined step is skipped.
    TriState eNext = meState == STATE_NOCHECK               ? STATE_CHECK
                     : meState == STATE_CHECK && mbTriState ? STATE_DONTKNOW
                                                            : STATE_NOCHECK;
    SetState(eNext);
    // The listeners called by SetState and then the toggle handler may each delete the box, so it
    // is tested again after both. The toggle handler runs before the click handler, which
    // therefore sees its effects.
    if (!Window::IsAlive(this))
        return;
    maToggleHdl.Call(this);
    if (Window::IsAlive(this))
        Button::Click();
}

void CheckBox::MouseButtonUp(const MouseEvent& rMEvt)
{
    // There is no tracking as in PushButton: the release alone counts, if it is the left button
    // and inside the control.
    if (!rMEvt.IsLeft() || !Rectangle(Point(), GetSizePixel()).IsInside(rMEvt.GetPosPixel()))
        return;
    GrabFocus();
    Click();
}

void CheckBox::FillAccessibleStates(sal_uInt64& rStates) const
{
    // The undetermined state is not reported as checked.
    if (meState == STATE_CHECK)
        rStates |= ACCESSIBLE_STATE_CHECKED;
}

Size CheckBox::GetOptimalSize(long) const
{
    // Text 40 wide gives 12 + 4 + 40 = 56. The height covers the taller of mark and line of text.
    return Size(MARK_SIZE + MARK_TEXT_GAP + GetTextWidth(GetNonMnemonicString(GetText())),
                std::max(MARK_SIZE, ImplLineHeight()));
}

void CheckBox::Paint(const Rectangle&)
{
    const Rectangle aBox = markRect(GetSizePixel());
    ImplDrawField(aBox);
    if (meState != STATE_NOCHECK)
    {
        SetLineColor();
        // The undetermined state shows the same mark in the paler shadow colour.
        SetFillColor(Color(meState == STATE_CHECK ? guikit::look::TEXT : guikit::look::SHADOW));
        // Moving each side in by 3 pixels leaves a 6 pixel mark in a 12 pixel box.
        Rectangle aMark(aBox);
        aMark.Left() += 3;
        aMark.Top() += 3;
        aMark.Right() -= 3;
        aMark.Bottom() -= 3;
        DrawRect(aMark);
    }
    ImplDrawText(Rectangle(Point(aBox.Right() + 1 + MARK_TEXT_GAP, 0), GetSizePixel()), GetText(),
                 TEXT_DRAW_LEFT | TEXT_DRAW_VCENTER);
}

// ---- RadioButton ----------------------------------------------------------------------------

RadioButton::RadioButton(Window* pParent, WinBits nStyle) : Button(pParent, nStyle) {}

// A group is not stored anywhere but read from the order of the siblings. With A (WB_GROUP), B, C
// (WB_GROUP), D, the group of B is A and B. Inserting another control between two radio buttons
// therefore splits their group. Without a parent the result is empty, even when this button was
// asked for.
std::vector<RadioButton*> RadioButton::GetRadioButtonGroup(bool bIncludeThis) const
{
    std::vector<RadioButton*> aGroup;
    Window* pParent = GetParent();
    if (!pParent)
        return aGroup;
    // Find this button's run of consecutive radio buttons among the siblings.
    std::vector<RadioButton*> aRun;
    bool bFound = false;
    for (sal_uInt16 i = 0; i < pParent->GetChildCount(); ++i)
    {
        auto* pRadio = dynamic_cast<RadioButton*>(pParent->GetChild(i));
        // Either another kind of control or a button that starts a group ends the run so far. If
        // this button was already in it, the run is complete; otherwise it is dropped, and a
        // button with WB_GROUP begins the next one.
        if (!pRadio || (pRadio->GetStyle() & WB_GROUP))
        {
            if (bFound)
                break;
            aRun.clear();
        }
        if (pRadio)
            aRun.push_back(pRadio);
        if (pRadio == this)
            bFound = true;
    }
    for (RadioButton* p : aRun)
        if (bIncludeThis || p != this)
            aGroup.push_back(p);
    return aGroup;
}

// Changes this button alone and leaves the group to Check. The toggle handler comes last, since it
// or a listener may delete the button.
void RadioButton::ImplSetChecked(bool bCheck)
{
    if (mbChecked == bCheck)
        return;
    mbChecked = bCheck;
    Invalidate();
    CallEventListeners(VCLEVENT_RADIOBUTTON_TOGGLE);
    if (Window::IsAlive(this))
        maToggleHdl.Call(this);
}

void RadioButton::Check(bool bCheck)
{
    // The others are cleared first, so their handlers do not see two buttons of the group checked
    // at once. Check(false) touches only this button and can leave the group with none checked.
    if (bCheck)
        for (RadioButton* pOther : GetRadioButtonGroup(false))
            pOther->ImplSetChecked(false);
    ImplSetChecked(bCheck);
}

void RadioButton::Click()
{
    // A click on a button already checked changes nothing and calls no toggle handler, but the
    // click itself is still reported below.
    Check(true);
    if (Window::IsAlive(this))
        Button::Click();
}

void RadioButton::MouseButtonUp(const MouseEvent& rMEvt)
{
    if (!rMEvt.IsLeft() || !Rectangle(Point(), GetSizePixel()).IsInside(rMEvt.GetPosPixel()))
        return;
    GrabFocus();
    Click();
}

void RadioButton::FillAccessibleStates(sal_uInt64& rStates) const
{
    if (mbChecked)
        rStates |= ACCESSIBLE_STATE_CHECKED;
}

Size RadioButton::GetOptimalSize(long) const
{
    return Size(MARK_SIZE + MARK_TEXT_GAP + GetTextWidth(GetNonMnemonicString(GetText())),
                std::max(MARK_SIZE, ImplLineHeight()));
}

void RadioButton::Paint(const Rectangle&)
{
    const Rectangle aBox = markRect(GetSizePixel());
    SetLineColor(Color(guikit::look::SHADOW));
    // The circle is always filled with the field colour; unlike the check box, it does not take a
    // control background.
    SetFillColor(Color(guikit::look::FIELD));
    DrawEllipse(aBox);
    if (mbChecked)
    {
        SetLineColor();
        SetFillColor(Color(guikit::look::TEXT));
        DrawEllipse(
            Rectangle(aBox.Left() + 3, aBox.Top() + 3, aBox.Right() - 3, aBox.Bottom() - 3));
    }
    ImplDrawText(Rectangle(Point(aBox.Right() + 1 + MARK_TEXT_GAP, 0), GetSizePixel()), GetText(),
                 TEXT_DRAW_LEFT | TEXT_DRAW_VCENTER);
}
