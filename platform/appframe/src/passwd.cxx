// The framework's password dialog: the password and, when asked for, the user name and the
// password's confirmation, which must match.
#include <appframe/passwd.hxx>

#include <algorithm>
#include <utility>

// Builds all entries of the dialog at once but shows only the password and the buttons. ShowExtras
// then reveals or hides the user name and confirmation according to its bits, and ImplArrange
// stacks whatever is visible. OKHdl closes the dialog with RET_OK only if no confirmation is asked
// for or both entries agree.
QfxPasswordDialog::QfxPasswordDialog(Window* pParent, const rtl::OUString* pGroupText)
    : ModalDialog(pParent), mpUserLabel(new FixedText(this)), mpUser(new Edit(this)),
      mpPasswordLabel(new FixedText(this)), mpPassword(new PasswordEdit(this)),
      mpConfirmLabel(new FixedText(this)), mpConfirm(new PasswordEdit(this)),
      mpOK(new OKButton(this)), mpCancel(new CancelButton(this))
{
    SetText(pGroupText ? *pGroupText : rtl::OUString(u"Enter Password"));
    mpUserLabel->SetText(rtl::OUString(u"User:"));
    mpPasswordLabel->SetText(rtl::OUString(u"Password:"));
    mpConfirmLabel->SetText(rtl::OUString(u"Confirm:"));
    mpConfirm->SetAccessibleName(rtl::OUString(u"Confirm"));
    mpOK->SetText(rtl::OUString(u"OK"));
    mpCancel->SetText(rtl::OUString(u"Cancel"));
    mpPasswordLabel->Show();
    mpPassword->Show();
    mpOK->Show();
    mpCancel->Show();
    mpOK->SetClickHdl(LINK(this, QfxPasswordDialog, OKHdl));
    // The layout goes by IsVisible, so it has to come after the Show calls.
    ImplArrange();
}

QfxPasswordDialog::~QfxPasswordDialog() = default;

void QfxPasswordDialog::ImplArrange()
{
    // The shown entries one under the other, in the order they are typed (and tabbed).
    long nY = 12;
    for (auto [pLabel, pEdit] : {std::pair<FixedText*, Edit*>(mpUserLabel, mpUser),
                                 {mpPasswordLabel, mpPassword},
                                 {mpConfirmLabel, mpConfirm}})
    {
        // A hidden entry takes no row, so the ones below it move up.
        if (!pEdit->IsVisible())
            continue;
        pLabel->SetPosSizePixel(Point(12, nY + 3), Size(70, 18));
        pEdit->SetPosSizePixel(Point(84, nY), Size(160, 24));
        // Rows start at 12 and are 34 apart: three entries sit at 12, 46 and 80 and leave nY at
        // 114.
        nY += 34;
    }
    mpOK->SetPosSizePixel(Point(256, 12), Size(72, 26));
    mpCancel->SetPosSizePixel(Point(256, 46), Size(72, 26));
    // The minimum of 80 keeps room for both buttons, whose lower edge is at 72. One entry gives a
    // height of 80 + 8 = 88, three give 114 + 8 = 122.
    SetSizePixel(Size(340, std::max(nY, 80L) + 8));
}

void QfxPasswordDialog::ShowExtras(sal_uInt16 nExtras)
{
    // Kept for OKHdl, which checks the confirmation only when its bit is set. Each call replaces
    // the earlier choice, so a bit left out hides its entry again.
    mnExtras = nExtras;
    mpUserLabel->Show((nExtras & SHOWEXTRAS_USER) != 0);
    mpUser->Show((nExtras & SHOWEXTRAS_USER) != 0);
    mpConfirmLabel->Show((nExtras & SHOWEXTRAS_CONFIRM) != 0);
    mpConfirm->Show((nExtras & SHOWEXTRAS_CONFIRM) != 0);
    ImplArrange();
    (nExtras & SHOWEXTRAS_USER ? static_cast<Edit*>(mpUser) : mpPassword)->GrabFocus();
}

IMPL_LINK_NOARG(QfxPasswordDialog, OKHdl)
{
    // A confirmation that does not match keeps the dialog open with the entries cleared.
    if ((mnExtras & SHOWEXTRAS_CONFIRM) && mpConfirm->GetText() != mpPassword->GetText())
    {
        mpPassword->SetText(rtl::OUString());
        mpConfirm->SetText(rtl::OUString());
        // Both entries are empty now, so typing starts over at the first of them.
        mpPassword->GrabFocus();
        return 0;
    }
    EndDialog(RET_OK);
    return 0;
}
