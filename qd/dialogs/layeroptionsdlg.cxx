// The layer dialog: the layer's name, title, description and switches shown and read back as
// attributes.

#include <dialogs/layeroptionsdlg.hxx>

#include <dialogs/qdattr.hxx>

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/edit.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/dlgcontrols.hxx>

namespace qd
{
QdInsertLayerDlg::QdInsertLayerDlg(Window* pParent, const QfxItemSet& rInAttrs, bool bDeletable,
                                   const rtl::OUString& rTitle)
    : ModalDialog(pParent)
{
    using shapekit::placeControl;
    SetText(rTitle);
    SetOutputSizePixel(Size(360, 230));
    placeControl<FixedText>(this, FT_NAME, 12, 12, 80, 20, u"~Name");
    Edit* pName = placeControl<Edit>(this, ED_NAME, 96, 12, 168, 22,
                                     ItemValueOr<QfxStringItem>(rInAttrs, ATTR_LAYER_NAME, {}));
    // A standard layer keeps its name.
    pName->SetReadOnly(!bDeletable);
    pName->Enable(bDeletable);
    placeControl<FixedText>(this, FT_TITLE, 12, 42, 80, 20, u"~Title");
    placeControl<Edit>(this, ED_TITLE, 96, 42, 168, 22,
                       ItemValueOr<QfxStringItem>(rInAttrs, ATTR_LAYER_TITLE, {}));
    placeControl<FixedText>(this, FT_DESCRIPTION, 12, 72, 80, 20, u"~Description");
    placeControl<Edit>(this, ED_DESCRIPTION, 96, 72, 168, 66,
                       ItemValueOr<QfxStringItem>(rInAttrs, ATTR_LAYER_DESC, {}));
    placeControl<CheckBox>(this, CBX_VISIBLE, 12, 146, 160, 20, u"~Visible")
        ->Check(ItemValueOr<QfxBoolItem>(rInAttrs, ATTR_LAYER_VISIBLE, true));
    placeControl<CheckBox>(this, CBX_PRINTABLE, 12, 170, 160, 20, u"~Printable")
        ->Check(ItemValueOr<QfxBoolItem>(rInAttrs, ATTR_LAYER_PRINTABLE, true));
    placeControl<CheckBox>(this, CBX_LOCKED, 12, 194, 160, 20, u"~Locked")
        ->Check(ItemValueOr<QfxBoolItem>(rInAttrs, ATTR_LAYER_LOCKED, false));
    placeControl<OKButton>(this, BTN_OK, 276, 12, 72, 24, u"OK");
    placeControl<CancelButton>(this, BTN_CANCEL, 276, 42, 72, 24, u"Cancel");
}

void QdInsertLayerDlg::GetAttr(QfxItemSet& rOutAttrs) const
{
    rOutAttrs.Put(QdAttrLayerName(GetControl<Edit>(ED_NAME)->GetText()));
    rOutAttrs.Put(QdAttrLayerTitle(GetControl<Edit>(ED_TITLE)->GetText()));
    rOutAttrs.Put(QdAttrLayerDesc(GetControl<Edit>(ED_DESCRIPTION)->GetText()));
    rOutAttrs.Put(QdAttrLayerVisible(GetControl<CheckBox>(CBX_VISIBLE)->IsChecked()));
    rOutAttrs.Put(QdAttrLayerPrintable(GetControl<CheckBox>(CBX_PRINTABLE)->IsChecked()));
    rOutAttrs.Put(QdAttrLayerLocked(GetControl<CheckBox>(CBX_LOCKED)->IsChecked()));
}
} // namespace qd
