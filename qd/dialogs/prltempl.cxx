// The slide design dialog: the layouts offered and the choice and switches read back as attributes.

#include <dialogs/prltempl.hxx>

#include <dialogs/qdattr.hxx>

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/lstbox.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/dlgcontrols.hxx>

namespace qd
{
QdPresLayoutDlg::QdPresLayoutDlg(Window* pParent, const QfxItemSet& rInAttrs,
                                 const std::vector<rtl::OUString>& rLayoutNames, bool bDrawing)
    : ModalDialog(pParent)
{
    using shapekit::placeControl;
    SetText(rtl::OUString(bDrawing ? u"Page Design" : u"Slide Design"));
    SetOutputSizePixel(Size(380, 220));
    placeControl<FixedText>(this, FT_LAYOUT, 12, 12, 180, 20,
                            bDrawing ? u"~Select a page design" : u"~Select a slide design");
    auto* pList = placeControl<ListBox>(this, LB_LAYOUT, 12, 36, 250, 100);
    // A set without a layout item of its own gives an empty name here.
    const rtl::OUString aCurrent = ItemValueOr<QfxStringItem>(rInAttrs, ATTR_PRESLAYOUT_NAME, {});
    // A name given twice is entered once: A, B, A makes two entries. GetAttr hands back the
    // entry's text, so equal names could not be told apart anyway.
    for (const rtl::OUString& rName : rLayoutNames)
        if (pList->GetEntryPos(rName) == LISTBOX_ENTRY_NOTFOUND)
            pList->InsertEntry(rName);
    // A current layout that is not among the names is not selected.
    if (pList->GetEntryPos(aCurrent) != LISTBOX_ENTRY_NOTFOUND)
        pList->SelectEntry(aCurrent);
    placeControl<CheckBox>(this, CBX_MASTER_PAGE, 12, 146, 250, 20, u"~Exchange background page")
        ->Check(ItemValueOr<QfxBoolItem>(rInAttrs, ATTR_PRESLAYOUT_MASTER_PAGE, false));
    placeControl<CheckBox>(this, CBX_CHECK_MASTERS, 12, 172, 250, 20, u"~Delete unused backgrounds")
        ->Check(ItemValueOr<QfxBoolItem>(rInAttrs, ATTR_PRESLAYOUT_CHECK_MASTERS, false));
    placeControl<OKButton>(this, BTN_OK, 296, 12, 72, 24, u"OK");
    placeControl<CancelButton>(this, BTN_CANCEL, 296, 42, 72, 24, u"Cancel");
}

void QdPresLayoutDlg::GetAttr(QfxItemSet& rOutAttrs) const
{
    const ListBox* pList = GetControl<ListBox>(LB_LAYOUT);
    // With nothing selected no name is written, and one already in the output set stays.
    if (pList->GetSelectEntryCount() > 0)
        rOutAttrs.Put(QfxStringItem(ATTR_PRESLAYOUT_NAME, pList->GetSelectEntry()));
    // The names come from the caller's list, not from a file picked here, so the flag is false.
    // Writing it replaces a true value left in the set.
    rOutAttrs.Put(QfxBoolItem(ATTR_PRESLAYOUT_LOAD, false));
    // Both switches are written on each call, changed or not, so the set holds the state shown.
    rOutAttrs.Put(QfxBoolItem(ATTR_PRESLAYOUT_MASTER_PAGE,
                              GetControl<CheckBox>(CBX_MASTER_PAGE)->IsChecked()));
    rOutAttrs.Put(QfxBoolItem(ATTR_PRESLAYOUT_CHECK_MASTERS,
                              GetControl<CheckBox>(CBX_CHECK_MASTERS)->IsChecked()));
}
} // namespace qd
