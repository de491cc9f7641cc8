#include <dialogs/insertpagesdlg.hxx>

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <shapekit/dlgcontrols.hxx>

namespace qd
{
QdInsertPagesObjsDlg::QdInsertPagesObjsDlg(Window* pParent, const rtl::OUString& rFileName)
    : ModalDialog(pParent)
{
    using shapekit::placeControl;
    SetText(rtl::OUString(u"Insert File"));
    SetOutputSizePixel(Size(380, 80));
    placeControl<FixedText>(this, FT_FILE, 12, 12, 270, 40, rFileName);
    placeControl<OKButton>(this, BTN_OK, 296, 12, 72, 24, u"OK");
    placeControl<CancelButton>(this, BTN_CANCEL, 296, 42, 72, 24, u"Cancel");
}
} // namespace qd
