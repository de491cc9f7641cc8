// Dialogs: modal, modeless, button and tab dialogs, and the script that answers them without a
// person.
#ifndef GUIKIT_DIALOG_HXX
#define GUIKIT_DIALOG_HXX

#include <basetools/resid.hxx>
#include <guikit/button.hxx>
#include <guikit/msgbox.hxx>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

class TabControl;

// A dialog: a top window with dialog control (Tab moves the focus, Return presses the default
// button, Escape the cancel button or ends with RET_CANCEL).
//
// Headless, Execute runs the next action of the DialogScript with the shown dialog: the action
// works the controls as a user would (types, clicks OK) and so runs the dialog's own handlers;
// Execute returns the result the dialog was ended with. Without a scripted action, or when the
// action leaves the dialog open, Execute throws ModalScriptMissing: a test never hangs.
class Dialog : public Window
{
public:
    explicit Dialog(Window* pParent,
                    WinBits nStyle = WB_DIALOGCONTROL | WB_MOVEABLE | WB_CLOSEABLE);
    // Built from the dialog resource rResId (guikit/dlgres.hxx); throws DialogResourceError.
    Dialog(Window* pParent, const ResId& rResId);

    virtual short Execute();
    bool IsInExecute() const { return mbInExecute; }
    void EndDialog(long nResult = 0);
    long GetResult() const { return mnResult; }
    // The window that takes the keys when the dialog opens: its first control, else itself.
    Window* GetOpeningFocus();
    // Ends the dialog as its close button would: RET_CANCEL.
    virtual bool Close();
    // The resource's data is read whole at construction: nothing is left to free.
    void FreeResource() {}
    sal_uInt32 GetResId() const { return mnResId; }

    // The control with the local id, as the class asked for (null if none or another class).
    template <class T> T* GetControl(sal_uInt16 nId) const
    {
        return dynamic_cast<T*>(FindChildById(nId));
    }

    long Notify(NotifyEvent& rNEvt) override;
    // Before it first shows, a dialog fits its controls to their texts and, unless its owner
    // placed it, is centred over its parent (guikit/dlglayout.hxx).
    void StateChanged(StateChangedType nStateChange) override;
    AccessibleRole GetAccessibleRole() const override { return AccessibleRole::Dialog; }

    // The number of dialogs in Execute.
    static int GetExecuteDepth();
    // The innermost dialog in Execute, or null. On a display it takes the input: other top
    // windows get none while it runs.
    static Dialog* GetExecuting();
    // Ends every dialog in Execute with the result (a window under them is closing).
    static void EndAllExecuting(long nResult);

protected:
    void ImplLoadResource(const ResId& rResId);

private:
    void ImplPrepareShow();

    bool mbInExecute = false;
    long mnResult = 0;
    sal_uInt32 mnResId = 0;
};

class ModalDialog : public Dialog
{
public:
    using Dialog::Dialog;
};

// Shown with Show, never executed: Execute throws.
class ModelessDialog : public Dialog
{
public:
    using Dialog::Dialog;
    short Execute() override;
};

// Standard buttons of a button dialog.
#define BUTTONDIALOG_BUTTON_NOTFOUND ((sal_uInt16)0xFFFF)
#define BUTTONDIALOG_DEFBUTTON ((sal_uInt16)0x0001)
#define BUTTONDIALOG_OKBUTTON ((sal_uInt16)0x0002)
#define BUTTONDIALOG_CANCELBUTTON ((sal_uInt16)0x0004)
#define BUTTONDIALOG_HELPBUTTON ((sal_uInt16)0x0008)
#define BUTTONDIALOG_FOCUSBUTTON ((sal_uInt16)0x0010)

enum StandardButtonType
{
    BUTTON_OK,
    BUTTON_CANCEL,
    BUTTON_YES,
    BUTTON_NO,
    BUTTON_RETRY,
    BUTTON_HELP,
    BUTTON_CLOSE,
    BUTTON_MORE
};

// A dialog with a row of buttons, each ending the dialog with its id. Once it has a page size,
// the dialog is the page with the row below it, and its buttons stand at the right in the
// order they were added, as large as a message box's.
class ButtonDialog : public Dialog
{
public:
    static constexpr long BUTTON_WIDTH = 90;
    static constexpr long BUTTON_HEIGHT = 28;
    static constexpr long BUTTON_MARGIN = 12;

    explicit ButtonDialog(Window* pParent, WinBits nStyle = WB_DIALOGCONTROL);
    void SetPageSizePixel(const Size& rSize);
    const Size& GetPageSizePixel() const { return maPageSize; }
    void AddButton(const rtl::OUString& rText, sal_uInt16 nId, sal_uInt16 nBtnFlags = 0);
    void AddButton(StandardButtonType eType, sal_uInt16 nId, sal_uInt16 nBtnFlags = 0);
    void RemoveButton(sal_uInt16 nId);
    void Clear();
    sal_uInt16 GetButtonCount() const { return sal_uInt16(maButtons.size()); }
    sal_uInt16 GetButtonId(sal_uInt16 nButton) const;
    PushButton* GetPushButton(sal_uInt16 nId) const;
    // The standard text of a button kind ("~More" for BUTTON_MORE).
    static rtl::OUString GetStandardText(StandardButtonType eType);

private:
    struct Item
    {
        sal_uInt16 nId;
        PushButton* pButton;
    };
    DECL_LINK(ClickHdl, Button*);
    void ImplPosButtons();
    std::vector<Item> maButtons;
    Size maPageSize;
};

// A dialog around a tab control (found among its children, or made by the dialog).
class TabDialog : public Dialog
{
public:
    explicit TabDialog(Window* pParent, WinBits nStyle = WB_DIALOGCONTROL);
    TabDialog(Window* pParent, const ResId& rResId);
    TabControl* GetTabControl() const;

private:
    mutable TabControl* mpTabCtrl = nullptr;
};

// What a test tells Execute to do.
class DialogScript
{
public:
    // The actions run in order, one per Execute.
    static void Push(std::function<void(Dialog&)> aAction);
    // Ends the next dialog with a result, without touching its controls.
    static void PushResult(short nResult);
    static void Reset();
    // The text (title) of every dialog executed, in order.
    static const std::vector<rtl::OUString>& GetShown();
    static bool HasPending();

    static std::function<void(Dialog&)> ImplNext(const Dialog& rDialog);
    static void ImplRecord(const Dialog& rDialog);
};

#endif
