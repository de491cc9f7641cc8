// The insert-pages-and-objects dialog: the slides and objects chosen, link or copy, and the removal
// of unused masters as the caller reads them.

#include <dialogs/insertpagesdlg.hxx>

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/lstbox.hxx>
#include <shapekit/dlgcontrols.hxx>

namespace qd
{
QdInsertPagesObjsDlg::QdInsertPagesObjsDlg(Window* pParent,
                                           const std::vector<rtl::OUString>* pSlideNames,
                                           const std::vector<rtl::OUString>* pObjectNames,
                                           const rtl::OUString& rFileName,
                                           QdFileContentsListMaker pListMaker)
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
    SetOutputSizePixel(Size(380, 384));
    if (pListMaker)
        mpContents = pListMaker(this);
    if (mpContents)
    {
        // The file as the navigator lists it: its slides, and below each its named shapes.
        Window& rList = mpContents->GetListWindow();
        rList.SetId(LB_SLIDES);
        rList.SetPosSizePixel(Point(12, 60), Size(270, 258));
        rList.Show();
        const sal_Int32 nSlash = rFileName.lastIndexOf(u'/');
        mpContents->ListFile(rFileName, nSlash >= 0 ? rFileName.copy(nSlash + 1) : rFileName);
        placeLinkOptions();
        return;
    }
    mpSlides = placeControl<MultiListBox>(this, LB_SLIDES, 12, 60, 270, 150);
    for (const rtl::OUString& rName : *pSlideNames)
        mpSlides->InsertEntry(rName);
    mpSlides->SetNoSelection();
    mpObjects = placeControl<MultiListBox>(this, LB_OBJECTS, 12, 218, 270, 100);
    if (pObjectNames)
        for (const rtl::OUString& rName : *pObjectNames)
            mpObjects->InsertEntry(rName);
    mpObjects->SetNoSelection();
    placeLinkOptions();
}

void QdInsertPagesObjsDlg::placeLinkOptions()
{
    using shapekit::placeControl;
    mpLink = placeControl<CheckBox>(this, CBX_LINK, 12, 326, 270, 20, u"Link");
    mpCheckMasters = placeControl<CheckBox>(this, CBX_CHECK_MASTERS, 12, 352, 270, 20,
                                            u"Delete unused backgrounds");
}

namespace
{
std::vector<rtl::OUString> chosenEntries(const MultiListBox* pList)
{
    std::vector<rtl::OUString> aChosen;
    if (!pList)
        return aChosen;
    for (sal_uInt16 i = 0; i < pList->GetEntryCount(); ++i)
        if (pList->IsEntryPosSelected(i))
            aChosen.push_back(pList->GetEntry(i));
    return aChosen;
}
} // namespace

std::vector<rtl::OUString> QdInsertPagesObjsDlg::GetChosenSlides() const
{
    return mpContents ? mpContents->GetSelectEntryList(1) : chosenEntries(mpSlides);
}

std::vector<rtl::OUString> QdInsertPagesObjsDlg::GetChosenObjects() const
{
    return mpContents ? mpContents->GetSelectEntryList(2) : chosenEntries(mpObjects);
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
