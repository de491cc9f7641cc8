// The insert-object dialog: a new object of an offered kind, or one made from a file.
#include <shapekit/insdlg.hxx>

#include <guikit/button.hxx>
#include <guikit/edit.hxx>
#include <guikit/lstbox.hxx>
#include <shapekit/dlgcontrols.hxx>

QvxInsertObjectDialog::QvxInsertObjectDialog(Window* pParent,
                                             const std::vector<QvxObjectServer>& rServers)
    : ModalDialog(pParent), maServers(rServers)
{
    using shapekit::placeControl;
    SetText(rtl::OUString(u"Insert OLE Object"));
    SetOutputSizePixel(Size(360, 200));
    placeControl<RadioButton>(this, RB_NEW, 12, 12, 160, 20, u"Create ~new")->Check();
    placeControl<RadioButton>(this, RB_FILE, 12, 120, 160, 20, u"Create from ~file");
    auto* pList = placeControl<ListBox>(this, LB_SERVERS, 24, 38, 220, 76);
    for (const QvxObjectServer& r : maServers)
        pList->InsertEntry(r.aName);
    if (!maServers.empty())
        pList->SelectEntryPos(0);
    placeControl<Edit>(this, ED_FILE, 24, 146, 220, 22);
    placeControl<OKButton>(this, BTN_OK, 276, 12, 72, 24, u"OK");
    placeControl<CancelButton>(this, BTN_CANCEL, 276, 42, 72, 24, u"Cancel");
}

bool QvxInsertObjectDialog::IsCreateNew() const
{
    return GetControl<RadioButton>(RB_NEW)->IsChecked();
}

rtl::OUString QvxInsertObjectDialog::GetClassId() const
{
    const sal_uInt16 nPos = GetControl<ListBox>(LB_SERVERS)->GetSelectEntryPos();
    return nPos < maServers.size() ? maServers[nPos].aClassId : rtl::OUString();
}

rtl::OUString QvxInsertObjectDialog::GetFilePath() const
{
    return GetControl<Edit>(ED_FILE)->GetText();
}
