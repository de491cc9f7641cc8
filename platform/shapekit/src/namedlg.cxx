// The shared name dialog.

#include <shapekit/namedlg.hxx>

#include <shapekit/dlgcontrols.hxx>

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/edit.hxx>

// Two modal forms are built here from fixed-position controls, and their results are read straight
// from the edit fields. The name dialog can also take a check handler: it runs when the handler is
// set and again on each change of the text, and its answer enables or disables the OK button. The
// title and description dialog has no such check.
QvxNameDialog::QvxNameDialog(Window* pParent, const rtl::OUString& rName,
                             const rtl::OUString& rDesc)
    : Dialog(pParent)
{
    SetText(rtl::OUString(u"Name"));
    SetOutputSizePixel(Size(300, 100));
    shapekit::placeControl<FixedText>(this, FT_DESCRIPTION, 12, 12, 192, 20, rDesc);
    shapekit::placeControl<Edit>(this, ED_NAME, 12, 36, 192, 22, rName)
        ->SetModifyHdl(Link(this, &QvxNameDialog::ModifyHdl));
    shapekit::placeControl<OKButton>(this, BTN_OK, 216, 12, 72, 24, rtl::OUString(u"OK"));
    shapekit::placeControl<CancelButton>(this, BTN_CANCEL, 216, 42, 72, 24,
                                         rtl::OUString(u"Cancel"));
}

QvxNameDialog::~QvxNameDialog() = default;

rtl::OUString QvxNameDialog::GetName() const
{
    // Reads the field as it stands now, so a check handler calling this during a change sees the
    // new text.
    return GetControl<Edit>(ED_NAME)->GetText();
}

void QvxNameDialog::SetEditHelpId(const std::string& rHelpId)
{
    GetControl<Edit>(ED_NAME)->SetHelpId(rHelpId);
}

void QvxNameDialog::SetCheckNameHdl(const Link& rLink)
{
    maCheckNameHdl = rLink;
    // The initial name was placed before a handler existed, so it is checked here; otherwise OK
    // would reflect it only after the first edit.
    check();
}

long QvxNameDialog::ModifyHdl(void* pThis, void*)
{
    // The link passes the dialog as an untyped pointer, which must be the one given to Link in the
    // constructor.
    static_cast<QvxNameDialog*>(pThis)->check();
    return 0;
}

void QvxNameDialog::check()
{
    // The handler receives the dialog and returns non-zero to accept the name. With no handler
    // set, the button keeps its present state.
    if (maCheckNameHdl.IsSet())
        GetControl<OKButton>(BTN_OK)->Enable(maCheckNameHdl.Call(this) != 0);
}

QvxObjectTitleDescDialog::QvxObjectTitleDescDialog(Window* pParent, const rtl::OUString& rTitle,
                                                   const rtl::OUString& rDescription)
    : Dialog(pParent)
{
    SetText(rtl::OUString(u"Description"));
    SetOutputSizePixel(Size(300, 150));
    shapekit::placeControl<FixedText>(this, FT_TITLE, 12, 12, 192, 20, rtl::OUString(u"Title"));
    shapekit::placeControl<Edit>(this, ED_TITLE, 12, 34, 192, 22, rTitle);
    shapekit::placeControl<FixedText>(this, FT_DESCRIPTION, 12, 64, 192, 20,
                                      rtl::OUString(u"Description"));
    shapekit::placeControl<Edit>(this, ED_DESCRIPTION, 12, 86, 192, 52, rDescription);
    shapekit::placeControl<OKButton>(this, BTN_OK, 216, 12, 72, 24, rtl::OUString(u"OK"));
    shapekit::placeControl<CancelButton>(this, BTN_CANCEL, 216, 42, 72, 24,
                                         rtl::OUString(u"Cancel"));
}

QvxObjectTitleDescDialog::~QvxObjectTitleDescDialog() = default;

rtl::OUString QvxObjectTitleDescDialog::GetTitle() const
{
    return GetControl<Edit>(ED_TITLE)->GetText();
}

rtl::OUString QvxObjectTitleDescDialog::GetDescription() const
{
    return GetControl<Edit>(ED_DESCRIPTION)->GetText();
}
