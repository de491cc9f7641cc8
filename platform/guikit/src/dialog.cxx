// Dialogs, their scripted execution, button dialogs and tab dialogs.

#include "displaybackend.hxx"

#include <guikit/dialog.hxx>
#include <guikit/dlglayout.hxx>
#include <guikit/dlgres.hxx>
#include <guikit/svapp.hxx>
#include <guikit/tabctrl.hxx>

#include <algorithm>
#include <deque>

namespace
{
// State shared by all dialogs of the process: the answers still to be given and the titles shown
// so far.
struct Script
{
    // Taken from the front, one for each Execute that is not answered on a display.
    std::deque<std::function<void(Dialog&)>> aActions;
    std::vector<rtl::OUString> aShown;
};
// Built at the first call, so a script can be pushed at any time, even during static
// initialisation.
Script& script()
{
    static Script aScript;
    return aScript;
}
// Raised and lowered together with the list below, by Execute and its Leave guard.
int gnExecuteDepth = 0;
// The dialogs in Execute, the innermost last.
std::vector<Dialog*>& executing()
{
    static std::vector<Dialog*> aExecuting;
    return aExecuting;
}

// A person answers a dialog on a display the test scripted nothing for.
bool answeredOnDisplay()
{
    // A pending script wins over a connected display, so a scripted dialog does not wait for a
    // person.
    const guikit::DisplayBackend* pBackend = guikit::ImplGetDisplayBackend();
    return pBackend && pBackend->IsConnected() && !DialogScript::HasPending();
}

// Names a dialog in exception messages. The resource id is added only when it is not zero, that
// is, when the dialog was loaded from one.
std::string describe(const Dialog& rDialog)
{
    std::string s = std::string("dialog \"") +
                    rtl::OUStringToOString(rDialog.GetText(), RTL_TEXTENCODING_UTF8).getStr() +
                    "\"";
    if (rDialog.GetResId())
        s += " (resource " + std::to_string(rDialog.GetResId()) + ")";
    return s;
}

// Controls that can be pressed by the dialog's Return and Escape keys.
PushButton* findButton(Window& rWindow, bool (*pMatch)(PushButton&))
{
    // Searches depth first in child order, so the first match in that order wins.
    for (sal_uInt16 i = 0; i < rWindow.GetChildCount(); ++i)
    {
        Window* pChild = rWindow.GetChild(i);
        // A hidden or disabled child is skipped with everything inside it; a key must not press
        // what the user could not click.
        if (!pChild->IsReallyVisible() || !pChild->IsEnabled())
            continue;
        if (auto* pButton = dynamic_cast<PushButton*>(pChild))
            if (pMatch(*pButton))
                return pButton;
        if (PushButton* pDeep = findButton(*pChild, pMatch))
            return pDeep;
    }
    return nullptr;
}
} // namespace

void DialogScript::Push(std::function<void(Dialog&)> aAction)
{
    script().aActions.push_back(std::move(aAction));
}

void DialogScript::PushResult(short nResult)
{
    // The result is captured by value, as the action runs long after this call returned.
    Push([nResult](Dialog& rDialog) { rDialog.EndDialog(nResult); });
}

// Drops the actions not yet used and also the record of titles, so one test does not see what
// another left.
void DialogScript::Reset()
{
    script() = Script();
}

// The reference is to the live list: it grows with each executed dialog and is emptied by Reset.
// Copy it to compare before and after.
const std::vector<rtl::OUString>& DialogScript::GetShown()
{
    return script().aShown;
}

bool DialogScript::HasPending()
{
    return !script().aActions.empty();
}

std::function<void(Dialog&)> DialogScript::ImplNext(const Dialog& rDialog)
{
    Script& r = script();
    if (r.aActions.empty())
        throw ModalScriptMissing(describe(rDialog) + " was executed without a scripted action");
    // Removed from the queue before it runs, so a dialog that this action opens in turn takes the
    // next entry and not the same one again.
    auto aAction = std::move(r.aActions.front());
    r.aActions.pop_front();
    return aAction;
}

void DialogScript::ImplRecord(const Dialog& rDialog)
{
    // Recorded for both scripted and displayed dialogs, with the title they had when Execute
    // began.
    script().aShown.push_back(rDialog.GetText());
}

// ---- Dialog ---------------------------------------------------------------------------------

Dialog::Dialog(Window* pParent, WinBits nStyle) : Window(pParent, nStyle | WB_DIALOGCONTROL)
{
    SetBackground(Wallpaper(Color(guikit::look::FACE)));
}

Dialog::Dialog(Window* pParent, const ResId& rResId) : Dialog(pParent, WB_DIALOGCONTROL)
{
    ImplLoadResource(rResId);
}

void Dialog::ImplLoadResource(const ResId& rResId)
{
    std::string aLabel;
    rtl::OUString aText = ReadWindowResource(rResId, aLabel);
    // The view points into aText, which must stay alive until the controls are built.
    WindowResourceHeader aHeader = BuildWindowFromResourceText(
        *this, std::u16string_view(aText.getStr(), aText.getLength()), aLabel, "Dialog,TabDialog");
    mnResId = rResId.GetId();
    SetText(aHeader.aTitle);
    SetSizePixel(Size(aHeader.nWidth, aHeader.nHeight));
}

void Dialog::ImplPrepareShow()
{
    // Fitting comes before centring, so that the position is worked out from the final size.
    guikit::FitControlsToText(*this);
    guikit::CentreOverParent(*this);
}

void Dialog::StateChanged(StateChangedType nStateChange)
{
    // A modeless dialog is shown, not executed; an executed one was prepared before.
    if (nStateChange == STATE_CHANGE_INITSHOW && !mbInExecute)
        ImplPrepareShow();
    Window::StateChanged(nStateChange);
}

int Dialog::GetExecuteDepth()
{
    return gnExecuteDepth;
}

short Dialog::Execute()
{
    // A second Execute on the same dialog would share its result and flag with the first, so it is
    // refused before anything is changed.
    if (mbInExecute)
        throw std::logic_error(describe(*this) + " is already executing");
    // A disposed dialog counts as cancelled, and no scripted action is used up for it.
    if (IsDisposed())
        return RET_CANCEL;
    // Take the action first: a missing script leaves the dialog untouched.
    const bool bOnDisplay = answeredOnDisplay();
    std::function<void(Dialog&)> aAction;
    if (!bOnDisplay)
        aAction = DialogScript::ImplNext(*this);
    DialogScript::ImplRecord(*this);
    mbInExecute = true;
    // The answer when the loop ends without EndDialog having been called.
    mnResult = RET_CANCEL;
    ++gnExecuteDepth;
    executing().push_back(this);
    // Undoes the bookkeeping on every way out, exceptions included. The dialog is removed by its
    // address and not popped from the end, as dialogs need not finish in the reverse of their
    // opening order. It may have been deleted by then, so its members are touched only if it is
    // alive.
    struct Leave
    {
        Dialog& r;
        ~Leave()
        {
            --gnExecuteDepth;
            std::vector<Dialog*>& rAll = executing();
            rAll.erase(std::remove(rAll.begin(), rAll.end(), &r), rAll.end());
            if (Window::IsAlive(&r))
            {
                r.mbInExecute = false;
                r.Hide();
            }
        }
    } aLeave{*this};
    // Remembered before Show and GrabFocus move the focus, and given back near the end.
    Window* pOldFocus = Window::GetFocusWindow();
    if (!IsVisible())
        ImplPrepareShow();
    Show();
    GetOpeningFocus()->GrabFocus();
    if (bOnDisplay)
    {
        // Until a button, Escape or the window manager ends it, or the loop itself ends.
        Application::ImplExecuteOnDisplayWhile(
            [this] { return Window::IsAlive(this) && !IsDisposed() && mbInExecute; });
        // The alive test must come before any use of a member; the result went with the dialog, so
        // cancel is returned.
        if (!Window::IsAlive(this))
            return RET_CANCEL;
        // The loop can also stop on its own while the flag is still set. Clearing it here lets
        // that case return the preset cancel instead of reaching the throw below, which is meant
        // for scripts.
        mbInExecute = false;
    }
    else
        aAction(*this);
    // A scripted action has to end the dialog itself. Failing loudly beats waiting for an answer
    // that will not come.
    if (mbInExecute)
        throw ModalScriptMissing(describe(*this) + " was left open by its scripted action");
    // The window that had the focus may have been deleted or disposed while the dialog ran.
    if (Window::IsAlive(pOldFocus) && !pOldFocus->IsDisposed())
        pOldFocus->GrabFocus();
    return short(mnResult);
}

Window* Dialog::GetOpeningFocus()
{
    // Never null, so Execute can give the focus without a test: a dialog without a suitable
    // control takes it itself.
    Window* pFirst = ImplGetDlgWindow(0, true);
    return pFirst ? pFirst : this;
}

Dialog* Dialog::GetExecuting()
{
    return executing().empty() ? nullptr : executing().back();
}

void Dialog::EndAllExecuting(long nResult)
{
    // Works on a copy, because the shared list loses an entry whenever an Execute returns. Ending
    // a dialog only marks it; each Execute then leaves in its own time.
    const std::vector<Dialog*> aAll = executing();
    for (Dialog* pDialog : aAll)
        if (Window::IsAlive(pDialog))
            pDialog->EndDialog(nResult);
}

void Dialog::EndDialog(long nResult)
{
    // Only the first call counts: it clears the flag, so a later one cannot change the result.
    // Outside Execute nothing happens at all.
    if (!mbInExecute)
        return;
    // The result is stored before the flag is cleared, since the cleared flag is what lets Execute
    // return.
    mnResult = nResult;
    mbInExecute = false;
    // The loop of this Execute may run on another thread (a remote bridge's call) and sleep
    // in the display's wait while this thread handled the event that ends it: wake it.
    if (guikit::DisplayBackend* pBackend = guikit::ImplGetDisplayBackend())
        pBackend->Wake();
}

// Listeners come first and may delete the dialog, which also counts as closed. An executing dialog
// is hidden by the guard in Execute, so only the other case hides here.
bool Dialog::Close()
{
    CallEventListeners(VCLEVENT_WINDOW_CLOSE);
    if (!Window::IsAlive(this))
        return true;
    if (mbInExecute)
        EndDialog(RET_CANCEL);
    else
        Hide();
    return true;
}

long Dialog::Notify(NotifyEvent& rNEvt)
{
    if (rNEvt.GetType() == EVENT_KEYINPUT)
    {
        const KeyCode& rCode = rNEvt.GetKeyEvent()->GetKeyCode();
        if (!rCode.GetModifier() && rCode.GetCode() == KEY_RETURN)
        {
            // The focused button if it is one, else the default button.
            auto* pFocusButton = dynamic_cast<PushButton*>(Window::GetFocusWindow());
            // A focused button counts only if it lies inside this dialog. If neither it nor a
            // default button is found, Return is passed on to the base class.
            PushButton* pButton =
                pFocusButton && IsChild(pFocusButton)
                    ? pFocusButton
                    : findButton(*this, [](PushButton& r) { return r.IsDefaultButton(); });
            if (pButton)
            {
                // The click may delete this dialog, so the method returns at once without touching
                // a member.
                pButton->Click();
                return 1;
            }
        }
        if (!rCode.GetModifier() && rCode.GetCode() == KEY_ESCAPE)
        {
            // Found by its class and not by its text: a plain push button labelled Cancel does not
            // answer Escape. If there is none, or it is hidden or disabled, the dialog closes
            // instead.
            PushButton* pCancel = findButton(
                *this, [](PushButton& r) { return dynamic_cast<CancelButton*>(&r) != nullptr; });
            if (pCancel)
                pCancel->Click();
            else
                Close();
            return 1;
        }
    }
    return Window::Notify(rNEvt);
}

short ModelessDialog::Execute()
{
    throw std::logic_error("a modeless dialog is shown, never executed");
}

// ---- ButtonDialog ---------------------------------------------------------------------------

ButtonDialog::ButtonDialog(Window* pParent, WinBits nStyle) : Dialog(pParent, nStyle) {}

void ButtonDialog::SetPageSizePixel(const Size& rSize)
{
    maPageSize = rSize;
    ImplPosButtons();
}

void ButtonDialog::ImplPosButtons()
{
    // Until a page size is set, the buttons stay where AddButton put them.
    if (maPageSize.Width() <= 0 && maPageSize.Height() <= 0)
        return;
    const long nButtons = long(maButtons.size());
    // One margin before each button and one after the last. A row wider than the page widens the
    // dialog.
    const long nRow = nButtons * (BUTTON_WIDTH + BUTTON_MARGIN) + BUTTON_MARGIN;
    const long nWidth = std::max(maPageSize.Width(), nRow);
    SetOutputSizePixel(Size(nWidth, maPageSize.Height() + BUTTON_HEIGHT + BUTTON_MARGIN));
    // The row is aligned right, so the last button ends one margin short of the edge. When the row
    // sets the width, this comes out as exactly one margin on the left.
    long nX = nWidth - nRow + BUTTON_MARGIN;
    for (const Item& r : maButtons)
    {
        r.pButton->SetPosSizePixel(Point(nX, maPageSize.Height()),
                                   Size(BUTTON_WIDTH, BUTTON_HEIGHT));
        nX += BUTTON_WIDTH + BUTTON_MARGIN;
    }
}

rtl::OUString ButtonDialog::GetStandardText(StandardButtonType eType)
{
    switch (eType)
    {
    case BUTTON_OK:
        return rtl::OUString(u"OK");
    case BUTTON_CANCEL:
        return rtl::OUString(u"Cancel");
    case BUTTON_YES:
        return rtl::OUString(u"~Yes");
    case BUTTON_NO:
        return rtl::OUString(u"~No");
    case BUTTON_RETRY:
        return rtl::OUString(u"~Retry");
    case BUTTON_HELP:
        return rtl::OUString(u"~Help");
    case BUTTON_CLOSE:
        return rtl::OUString(u"~Close");
    case BUTTON_MORE:
        return rtl::OUString(u"~More");
    }
    // Reached for a value outside the cases above; the button then has no text.
    return rtl::OUString();
}

void ButtonDialog::AddButton(const rtl::OUString& rText, sal_uInt16 nId, sal_uInt16 nBtnFlags)
{
    // Ids are unique within the dialog: a second button with the same id is silently ignored, and
    // lookups rely on that.
    if (GetPushButton(nId))
        return;
    WinBits nBits = WB_TABSTOP;
    if (nBtnFlags & BUTTONDIALOG_DEFBUTTON)
        nBits |= WB_DEFBUTTON;
    // The cancel flag wins if both are set. The class matters, since Escape looks for a
    // CancelButton.
    PushButton* pButton = (nBtnFlags & BUTTONDIALOG_CANCELBUTTON) ? new CancelButton(this, nBits)
                          : (nBtnFlags & BUTTONDIALOG_HELPBUTTON) ? new HelpButton(this, nBits)
                                                                  : new PushButton(this, nBits);
    pButton->SetText(rText);
    pButton->SetId(nId);
    // With this handler a cancel button ends the dialog with its own id and not with RET_CANCEL. A
    // help button gets none, so pressing it leaves the dialog open.
    if (!(nBtnFlags & BUTTONDIALOG_HELPBUTTON))
        pButton->SetClickHdl(LINK(this, ButtonDialog, ClickHdl));
    // A provisional place for dialogs without a page size: 50 wide with gaps of 6, so the third
    // button starts at 6 + 2 * 56 = 118.
    long nX = 6 + 56 * long(maButtons.size());
    pButton->SetPosSizePixel(Point(nX, std::max<long>(GetSizePixel().Height() - 26, 0)),
                             Size(50, 20));
    pButton->Show();
    maButtons.push_back(Item{nId, pButton});
    ImplPosButtons();
    if (nBtnFlags & BUTTONDIALOG_FOCUSBUTTON)
        pButton->GrabFocus();
}

void ButtonDialog::AddButton(StandardButtonType eType, sal_uInt16 nId, sal_uInt16 nBtnFlags)
{
    // The type implies the flag, so callers need not pass it for Escape and help to work.
    if (eType == BUTTON_CANCEL)
        nBtnFlags |= BUTTONDIALOG_CANCELBUTTON;
    if (eType == BUTTON_HELP)
        nBtnFlags |= BUTTONDIALOG_HELPBUTTON;
    AddButton(GetStandardText(eType), nId, nBtnFlags);
}

void ButtonDialog::RemoveButton(sal_uInt16 nId)
{
    for (auto it = maButtons.begin(); it != maButtons.end(); ++it)
        if (it->nId == nId)
        {
            // Deleted before its entry is erased, as the pointer is read from that entry. The
            // erase invalidates the iterator, hence the immediate return.
            delete it->pButton;
            maButtons.erase(it);
            ImplPosButtons();
            return;
        }
}

void ButtonDialog::Clear()
{
    // Unlike RemoveButton, this does not lay out again, so the dialog keeps its size.
    for (Item& r : maButtons)
        delete r.pButton;
    maButtons.clear();
}

sal_uInt16 ButtonDialog::GetButtonId(sal_uInt16 nButton) const
{
    // Takes a position in order of adding, not an id; a position past the end gives the not-found
    // value.
    return nButton < maButtons.size() ? maButtons[nButton].nId : BUTTONDIALOG_BUTTON_NOTFOUND;
}

PushButton* ButtonDialog::GetPushButton(sal_uInt16 nId) const
{
    for (const Item& r : maButtons)
        if (r.nId == nId)
            return r.pButton;
    return nullptr;
}

IMPL_LINK(ButtonDialog, ClickHdl, Button*, pButton)
{
    for (const Item& r : maButtons)
        if (r.pButton == pButton)
        {
            // The id of the button becomes the result of Execute. In a dialog that is only shown,
            // EndDialog ignores it and the dialog stays open.
            EndDialog(r.nId);
            break;
        }
    return 0;
}

// ---- TabDialog ------------------------------------------------------------------------------

TabDialog::TabDialog(Window* pParent, WinBits nStyle) : Dialog(pParent, nStyle) {}

TabDialog::TabDialog(Window* pParent, const ResId& rResId) : Dialog(pParent, rResId) {}

// Finds the tab control at first use and remembers it. A control already among the children, such
// as one from the resource, is preferred; otherwise one is created, which is why a const method
// casts its constness away.
TabControl* TabDialog::GetTabControl() const
{
    // The remembered control may have been deleted since, in which case it is looked for or made
    // again.
    if (mpTabCtrl && Window::IsAlive(mpTabCtrl))
        return mpTabCtrl;
    for (sal_uInt16 i = 0; i < GetChildCount(); ++i)
        if (auto* p = dynamic_cast<TabControl*>(GetChild(i)))
            return mpTabCtrl = p;
    auto* pNew = new TabControl(const_cast<TabDialog*>(this));
    // Leaves 3 pixels at the left, right and top and 33 below. A dialog of 300 by 200 gives a
    // control of 294 by 164, and one too small gives 0 instead of a negative size.
    pNew->SetPosSizePixel(Point(3, 3), Size(std::max<long>(GetSizePixel().Width() - 6, 0),
                                            std::max<long>(GetSizePixel().Height() - 36, 0)));
    pNew->Show();
    return mpTabCtrl = pNew;
}
