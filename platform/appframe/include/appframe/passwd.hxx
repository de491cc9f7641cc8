// The framework's password dialog: a password entry and, when asked for, a user name entry and a
// confirmation entry that must match before OK ends the dialog.

#pragma once

#include <basetools/link.hxx>
#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dialog.hxx>
#include <guikit/edit.hxx>

#include <memory>

#define SHOWEXTRAS_NONE ((sal_uInt16)0x0000)
#define SHOWEXTRAS_USER ((sal_uInt16)0x0001)
#define SHOWEXTRAS_CONFIRM ((sal_uInt16)0x0002)

class QfxPasswordDialog : public ModalDialog
{
public:
    explicit QfxPasswordDialog(Window* pParent, const rtl::OUString* pGroupText = nullptr);
    ~QfxPasswordDialog() override;

    /** Which extra entries are shown (SHOWEXTRAS_USER, SHOWEXTRAS_CONFIRM, or both). */
    void ShowExtras(sal_uInt16 nExtras);
    rtl::OUString GetUser() const { return mpUser->GetText(); }
    rtl::OUString GetPassword() const { return mpPassword->GetText(); }
    rtl::OUString GetConfirm() const { return mpConfirm->GetText(); }

    Edit& GetUserEdit() { return *mpUser; }
    Edit& GetPasswordEdit() { return *mpPassword; }
    Edit& GetConfirmEdit() { return *mpConfirm; }
    OKButton& GetOKButton() { return *mpOK; }
    CancelButton& GetCancelButton() { return *mpCancel; }

private:
    DECL_LINK(OKHdl, void*);
    void ImplArrange();

    FixedText* mpUserLabel;
    Edit* mpUser;
    FixedText* mpPasswordLabel;
    PasswordEdit* mpPassword;
    FixedText* mpConfirmLabel;
    PasswordEdit* mpConfirm;
    OKButton* mpOK;
    CancelButton* mpCancel;
    sal_uInt16 mnExtras = SHOWEXTRAS_NONE;
};
