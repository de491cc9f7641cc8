// The shared name dialog.

#include <shapekit/namedlg.hxx>

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/edit.hxx>

namespace
{
template <class T>
T* place(Window* pParent, sal_uInt16 nId, long x, long y, long w, long h,
         const rtl::OUString& rText)
{
    auto* p = new T(pParent);
    p->SetId(nId);
    p->SetPosSizePixel(Point(x, y), Size(w, h));
    p->SetText(rText);
    p->Show();
    return p;
}
} // namespace

QvxNameDialog::QvxNameDialog(Window* pParent, const rtl::OUString& rName,
                             const rtl::OUString& rDesc)
    : Dialog(pParent)
{
    SetText(rtl::OUString(u"Name"));
    SetOutputSizePixel(Size(300, 100));
    place<FixedText>(this, FT_DESCRIPTION, 12, 12, 192, 20, rDesc);
    place<Edit>(this, ED_NAME, 12, 36, 192, 22, rName)
        ->SetModifyHdl(Link(this, &QvxNameDialog::ModifyHdl));
    place<OKButton>(this, BTN_OK, 216, 12, 72, 24, rtl::OUString(u"OK"));
    place<CancelButton>(this, BTN_CANCEL, 216, 42, 72, 24, rtl::OUString(u"Cancel"));
}

QvxNameDialog::~QvxNameDialog() = default;

rtl::OUString QvxNameDialog::GetName() const
{
    return GetControl<Edit>(ED_NAME)->GetText();
}

void QvxNameDialog::SetEditHelpId(const std::string& rHelpId)
{
    GetControl<Edit>(ED_NAME)->SetHelpId(rHelpId);
}

void QvxNameDialog::SetCheckNameHdl(const Link& rLink)
{
    maCheckNameHdl = rLink;
    check();
}

long QvxNameDialog::ModifyHdl(void* pThis, void*)
{
    static_cast<QvxNameDialog*>(pThis)->check();
    return 0;
}

void QvxNameDialog::check()
{
    if (maCheckNameHdl.IsSet())
        GetControl<OKButton>(BTN_OK)->Enable(maCheckNameHdl.Call(this) != 0);
}
