#include <dialogs/insertpagesdlg.hxx>

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/lstbox.hxx>
#include <shapekit/dlgcontrols.hxx>

namespace qd
{
QdInsertPagesObjsDlg::QdInsertPagesObjsDlg(Window* pParent,
                                           const std::vector<rtl::OUString>* pSlideNames,
                                           const rtl::OUString& rFileName)
    : ModalDialog(pParent)
{
    using shapekit::placeControl;
    SetText(rtl::OUString(u"Insert File"));
    placeControl<FixedText>(this, FT_FILE, 12, 12, 270, 40, rFileName);
    placeControl<OKButton>(this, BTN_OK, 296, 12, 72, 24, u"OK");
    placeControl<CancelButton>(this, BTN_CANCEL, 296, 42, 72, 24, u"Cancel");
    if (!pSlideNames)
    {
        SetOutputSizePixel(Size(380, 80));
        return;
    }
    SetOutputSizePixel(Size(380, 276));
    mpSlides = placeControl<MultiListBox>(this, LB_SLIDES, 12, 60, 270, 150);
    for (const rtl::OUString& rName : *pSlideNames)
        mpSlides->InsertEntry(rName);
    mpSlides->SetNoSelection();
    mpLink = placeControl<CheckBox>(this, CBX_LINK, 12, 218, 270, 20, u"Link");
    mpCheckMasters = placeControl<CheckBox>(this, CBX_CHECK_MASTERS, 12, 244, 270, 20,
                                            u"Delete unused backgrounds");
}

std::vector<rtl::OUString> QdInsertPagesObjsDlg::GetChosenSlides() const
{
    std::vector<rtl::OUString> aChosen;
    if (!mpSlides)
        return aChosen;
    for (sal_uInt16 i = 0; i < mpSlides->GetEntryCount(); ++i)
        if (mpSlides->IsEntryPosSelected(i))
            aChosen.push_back(mpSlides->GetEntry(i));
    return aChosen;
}

bool QdInsertPagesObjsDlg::IsLink() const
{
    return mpLink && mpLink->IsChecked();
}

bool QdInsertPagesObjsDlg::IsRemoveUnnessesaryMasterPages() const
{
    return mpCheckMasters && mpCheckMasters->IsChecked();
}
} // namespace qd
