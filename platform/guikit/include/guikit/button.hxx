// Buttons: push, OK, cancel and help buttons, check boxes and radio buttons.
#ifndef GUIKIT_BUTTON_HXX
#define GUIKIT_BUTTON_HXX

#include <guikit/ctrl.hxx>

// Symbols a push button can show instead of text.
#define SYMBOL_NOSYMBOL ((sal_uInt16)0)
#define SYMBOL_SPIN_UP ((sal_uInt16)2)
#define SYMBOL_SPIN_DOWN ((sal_uInt16)3)
#define SYMBOL_SPIN_SMALLDOWN ((sal_uInt16)7)
#define SYMBOL_PLAY ((sal_uInt16)16)

enum TriState
{
    STATE_NOCHECK,
    STATE_CHECK,
    STATE_DONTKNOW
};

class Button : public Control
{
public:
    explicit Button(Window* pParent, WinBits nStyle = 0);

    // Runs the click handler (with this button) after the listeners hear VCLEVENT_BUTTON_CLICK.
    virtual void Click();
    void SetClickHdl(const Link& rLink) { maClickHdl = rLink; }
    const Link& GetClickHdl() const { return maClickHdl; }

    void SetSymbol(sal_uInt16 nSymbol);
    sal_uInt16 GetSymbol() const { return mnSymbol; }

    void KeyInput(const KeyEvent& rKEvt) override;

private:
    Link maClickHdl;
    sal_uInt16 mnSymbol = SYMBOL_NOSYMBOL;
};

class PushButton : public Button
{
public:
    explicit PushButton(Window* pParent, WinBits nStyle = WB_TABSTOP);

    void MouseButtonDown(const MouseEvent& rMEvt) override;
    void MouseButtonUp(const MouseEvent& rMEvt) override;
    void Paint(const Rectangle& rRect) override;
    Size GetOptimalSize(long nMaxWidth = 0) const override;
    AccessibleRole GetAccessibleRole() const override { return AccessibleRole::PushButton; }
    void FillAccessibleStates(sal_uInt64& rStates) const override;

    bool IsDefaultButton() const { return (GetStyle() & WB_DEFBUTTON) != 0; }
    // A toggle button (a "pressed" state that stays).
    void SetPressed(bool bPressed);
    bool IsPressed() const { return mbPressed; }
    void Check(bool bCheck = true) { SetPressed(bCheck); }
    bool IsChecked() const { return mbPressed; }

private:
    bool mbTracking = false;
    bool mbPressed = false;
};

// Ends the dialog it sits in with RET_OK, unless it has a click handler of its own.
class OKButton : public PushButton
{
public:
    explicit OKButton(Window* pParent, WinBits nStyle = WB_TABSTOP | WB_DEFBUTTON);
    void Click() override;
};

// Ends the dialog it sits in with RET_CANCEL, unless it has a click handler of its own.
class CancelButton : public PushButton
{
public:
    explicit CancelButton(Window* pParent, WinBits nStyle = WB_TABSTOP);
    void Click() override;
};

class HelpButton : public PushButton
{
public:
    explicit HelpButton(Window* pParent, WinBits nStyle = WB_TABSTOP);
};

class CheckBox : public Button
{
public:
    explicit CheckBox(Window* pParent, WinBits nStyle = WB_TABSTOP);

    void Check(bool bCheck = true) { SetState(bCheck ? STATE_CHECK : STATE_NOCHECK); }
    bool IsChecked() const { return meState == STATE_CHECK; }
    void SetState(TriState eState);
    TriState GetState() const { return meState; }
    void EnableTriState(bool bTriState = true) { mbTriState = bTriState; }
    void SetToggleHdl(const Link& rLink) { maToggleHdl = rLink; }
    // Toggles the state, then runs the toggle and click handlers.
    void Click() override;

    void MouseButtonUp(const MouseEvent& rMEvt) override;
    void Paint(const Rectangle& rRect) override;
    Size GetOptimalSize(long nMaxWidth = 0) const override;
    AccessibleRole GetAccessibleRole() const override { return AccessibleRole::CheckBox; }
    void FillAccessibleStates(sal_uInt64& rStates) const override;

private:
    TriState meState = STATE_NOCHECK;
    bool mbTriState = false;
    Link maToggleHdl;
};

// Radio buttons are grouped by position: consecutive radio buttons among their siblings form
// one group, and WB_GROUP on a button starts a new one. Checking one unchecks the others.
class RadioButton : public Button
{
public:
    explicit RadioButton(Window* pParent, WinBits nStyle = WB_TABSTOP);

    void Check(bool bCheck = true);
    bool IsChecked() const { return mbChecked; }
    void SetToggleHdl(const Link& rLink) { maToggleHdl = rLink; }
    std::vector<RadioButton*> GetRadioButtonGroup(bool bIncludeThis = true) const;
    void Click() override;

    void MouseButtonUp(const MouseEvent& rMEvt) override;
    void Paint(const Rectangle& rRect) override;
    Size GetOptimalSize(long nMaxWidth = 0) const override;
    AccessibleRole GetAccessibleRole() const override { return AccessibleRole::RadioButton; }
    void FillAccessibleStates(sal_uInt64& rStates) const override;

private:
    void ImplSetChecked(bool bCheck);

    bool mbChecked = false;
    Link maToggleHdl;
};

#endif
