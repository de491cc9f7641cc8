// The form layer's shell: the commands of the form controls on a page, put on a view's shell
// stack by the module that shows the page. It tells one handler when the user starts working
// with one of its controls, and its listeners when it dies. Its one command switches the
// view's design mode (".orv:SwitchControlDesignMode", 10629): with a bool argument to that
// value, without one over; its state is the view's mode, disabled without a view.

#pragma once

#include <appframe/shell.hxx>
#include <basetools/link.hxx>

class FmFormView;
class QfxViewShell;

class FmFormShell : public QfxShell
{
public:
    TYPEINFO_OVERRIDE();

    /** The id under which view shells ask their factories for it. */
    static constexpr sal_uInt32 SHELL_ID = 23022;
    static constexpr sal_uInt16 SID_FM_DESIGN_MODE = 10629;

    static QfxInterface* GetStaticInterface();
    const QfxInterface* GetInterface() const override { return GetStaticInterface(); }

    FmFormShell(QfxViewShell* pParent, FmFormView* pView = nullptr);
    /** Listeners hear QFX_HINT_DYING (the broadcaster sends it). */
    ~FmFormShell() override;

    QfxViewShell* GetParentViewShell() const { return mpParent; }
    /** The drawing view whose form controls the shell serves; not owned. */
    void SetView(FmFormView* pView) { mpFormView = pView; }
    FmFormView* GetFormView() const { return mpFormView; }

    /** Called with the shell when a form control is activated. */
    void SetControlActivationHandler(const Link& rHdl) { maControlActivationHandler = rHdl; }
    const Link& GetControlActivationHandler() const { return maControlActivationHandler; }
    /** What the form layer does when the user clicks or tabs into one of its controls. */
    void ControlActivated();
    /** The year from which two-digit years count (dates of the form controls' data); 0 until
        set. */
    void SetY2KState(sal_uInt16 nYear) { mnY2KState = nYear; }
    sal_uInt16 GetY2KState() const { return mnY2KState; }
    /** Whether the view may close or leave the controls' page: 1 = may. The controls here
        hold no record of their own to write, so nothing keeps them. */
    virtual sal_uInt16 PrepareClose(bool bUI = true, bool bForBrowsing = false);

private:
    static void ExecStub(QfxShell* pShell, QfxRequest& rReq);
    static void StateStub(QfxShell* pShell, QfxItemSet& rSet);

    QfxViewShell* mpParent;
    FmFormView* mpFormView;
    Link maControlActivationHandler;
    sal_uInt16 mnY2KState = 0;
};
