// The framework's password dialog: the password and, when asked for, its confirmation, which must
// match.
#include <appframe/passwd.hxx>

QfxPasswordDialog::QfxPasswordDialog(Window* pParent, const rtl::OUString* pGroupText)
    : ModalDialog(pParent), mpPassword(new Edit(this)), mpConfirm(new Edit(this)),
      mpOK(new OKButton(this)), mpCancel(new CancelButton(this))
{
    SetText(pGroupText ? *pGroupText : rtl::OUString(u"Enter Password"));
    SetSizePixel(Size(270, 120));
    mpPassword->SetPosSizePixel(Point(12, 12), Size(160, 24));
    mpConfirm->SetPosSizePixel(Point(12, 48), Size(160, 24));
    mpOK->SetPosSizePixel(Point(186, 12), Size(72, 26));
    mpCancel->SetPosSizePixel(Point(186, 46), Size(72, 26));
    mpOK->SetText(rtl::OUString(u"OK"));
    mpCancel->SetText(rtl::OUString(u"Cancel"));
    mpPassword->Show();
    mpOK->Show();
    mpCancel->Show();
    mpOK->SetClickHdl(LINK(this, QfxPasswordDialog, OKHdl));
}

QfxPasswordDialog::~QfxPasswordDialog() = default;

void QfxPasswordDialog::ShowExtras(sal_uInt16 nExtras)
{
    mnExtras = nExtras;
    mpConfirm->Show((nExtras & SHOWEXTRAS_CONFIRM) != 0);
}

IMPL_LINK_NOARG(QfxPasswordDialog, OKHdl)
{
    // A confirmation that does not match keeps the dialog open with the entries cleared.
    if ((mnExtras & SHOWEXTRAS_CONFIRM) && mpConfirm->GetText() != mpPassword->GetText())
    {
        mpPassword->SetText(rtl::OUString());
        mpConfirm->SetText(rtl::OUString());
        mpPassword->GrabFocus();
        return 0;
    }
    EndDialog(RET_OK);
    return 0;
}
