// The page setup function: the page dialog run, the background chosen, and format and background
// applied to the selected pages as one undo step.

#include <func/fupage.hxx>

#include <docmodel/stlsheetundo.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/pageformatundo.hxx>
#include <docmodel/qdglob.hxx>
#include <docmodel/qdpage.hxx>
#include <docmodel/stlsheet.hxx>
#include <viewshell/drawshellaccess.hxx>
#include <viewshell/viewshell.hxx>
#include <slots/editslots.hxx>
#include <modulebase/qdabstdlg.hxx>
#include <modulebase/qdresid.hxx>
#include <view/view.hxx>
#include <viewshell/window.hxx>

#include <appframe/objsh.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/dialog.hxx>
#include <guikit/graphic.hxx>
#include <guikit/msgbox.hxx>
#include <itemstore/hint.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/boxitem.hxx>
#include <shapekit/graphicdlg.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/pageitem.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/xitems.hxx>
#include <shapekit/xnameditems.hxx>
#include <uitools/undo.hxx>

namespace qd
{
namespace
{
constexpr sal_uInt16 SID_ATTR_LRSPACE = 10048;
constexpr sal_uInt16 SID_ATTR_ULSPACE = 10049;
constexpr sal_uInt16 SID_ATTR_PAGE_PAPERBIN = 10054;
constexpr sal_uInt16 SID_ATTR_PAGE_EXT1 = 10056; // scale the objects with the page
constexpr sal_uInt16 SID_ATTR_PAGE_EXT2 = 10057; // the background fills the whole page
constexpr sal_uInt16 SID_ATTR_BORDER_OUTER = 10024;
constexpr sal_uInt16 SID_ATTR_PAGE_LAST = 10063;
constexpr sal_uInt16 STR_SET_BACKGROUND_GRAPHIC = 20681;
constexpr sal_uInt16 STR_PAGE_BACKGROUND_TITLE = 20584;
constexpr sal_uInt16 STR_PAGE_BACKGROUND_TXT = 20583;
constexpr sal_uInt16 WRITING_MODE_RL = 1;
constexpr sal_uInt16 FRMDIR_HORI_LEFT_TOP = 0;
constexpr sal_uInt16 FRMDIR_HORI_RIGHT_TOP = 1;
constexpr sal_uInt16 PAGE_MAX_SIZE = 28350;
constexpr sal_uInt32 DATA_CHANGED = 8;

const sal_uInt16 aPageRanges[] = {SID_ATTR_LRSPACE,
                                  SID_ATTR_ULSPACE,
                                  SID_ATTR_PAGE,
                                  SID_ATTR_PAGE_LAST,
                                  SID_ATTR_BORDER_OUTER,
                                  SID_ATTR_BORDER_OUTER,
                                  XATTR_FILL_FIRST,
                                  XATTR_FILL_LAST,
                                  EE_PARA_WRITINGDIR,
                                  EE_PARA_WRITINGDIR,
                                  0};

QfxUndoManager* docShellUndoManager(const ViewShell* pShell)
{
    QfxViewFrame* pFrame = pShell ? pShell->GetViewFrame() : nullptr;
    QfxObjectShell* pDocShell = pFrame ? pFrame->GetObjectShell() : nullptr;
    return pDocShell ? pDocShell->GetUndoManager() : nullptr;
}

QdPage& masterOf(QdPage& rPage)
{
    if (rPage.IsMasterPage() || !rPage.TRG_HasMasterPage())
        return rPage;
    return static_cast<QdPage&>(rPage.TRG_GetMasterPage());
}

bool isLandscape(const QdPage& rPage)
{
    return rPage.GetOrientation() == 1;
}

/** The set's own item of the id as T, or null. */
template <class T> const T* own(const QfxItemSet& rSet, sal_uInt16 nWhich)
{
    const QfxPoolItem* pItem = nullptr;
    if (rSet.GetItemState(nWhich, false, &pItem) != QFX_ITEM_SET)
        return nullptr;
    return dynamic_cast<const T*>(pItem);
}

std::optional<XFillStyle> fillStyle(const QfxItemSet& rSet)
{
    if (const auto* pStyle = own<XFillStyleItem>(rSet, XATTR_FILLSTYLE))
        return pStyle->GetValue();
    return std::nullopt;
}

/** The graphic of the open-graphic dialog as a stretched bitmap fill; null when cancelled or
    when the graphic does not load. */
std::unique_ptr<QfxItemSet> chooseBackgroundGraphic(QfxItemPool& rPool)
{
    QvxOpenGraphicDialog aDlg(QdResId(STR_SET_BACKGROUND_GRAPHIC).toString());
    Graphic aGraphic;
    if (aDlg.Execute() != 0 || aDlg.GetGraphic(aGraphic) != 0)
        return nullptr;
    auto pSet = std::make_unique<QfxItemSet>(rPool, XATTR_FILL_FIRST, XATTR_FILL_LAST);
    pSet->Put(XFillStyleItem(XFILL_BITMAP));
    pSet->Put(XFillBitmapItem(rtl::OUString(u"background"), aGraphic.GetBitmap()));
    pSet->Put(XFillBmpStretchItem(true));
    pSet->Put(XFillBmpTileItem(false));
    return pSet;
}
} // namespace

FuPage::FuPage(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
               QfxRequest& rReq)
    : FuPoor(pViewSh, pWin, pView, pDoc, rReq), mrReq(rReq), mpArgs(rReq.GetArgs()),
      mpDrawViewShell(dynamic_cast<DrawShellAccess*>(pViewSh))
{
}

FuPage::~FuPage() = default;

FunctionReference FuPage::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                 QdDrawDocument* pDoc, QfxRequest& rReq)
{
    FunctionReference xFunc(new FuPage(pViewSh, pWin, pView, pDoc, rReq));
    xFunc->DoExecute(rReq);
    return xFunc;
}

void FuPage::DoExecute(QfxRequest&)
{
    if (!mpDrawViewShell || !GetDoc())
        return;
    mbMasterPage = mpDrawViewShell->GetEditMode() == EM_MASTERPAGE;
    mbDisplayBackgroundTabPage = mpDrawViewShell->GetPageKind() == PK_STANDARD;
    mpPage = GetViewShell()->GetCurrentPage();
    if (!mpPage)
        return;

    // The slide sorter's selection is the slides' selected flags.
    std::vector<QdPage*> aOtherPages;
    if (mpDrawViewShell->GetPageKind() == PK_STANDARD && !mbMasterPage)
        for (sal_uInt16 i = 0; i < GetDoc()->GetQdPageCount(PK_STANDARD); ++i)
            if (QdPage* pPage = GetDoc()->GetQdPage(i, PK_STANDARD);
                pPage != mpPage && pPage->IsSelected())
                aOtherPages.push_back(pPage);

    if (!mpArgs)
    {
        if (View* pView = GetView(); pView && pView->IsTextEdit())
            pView->QdrEndTextEdit();
        mpArgs = RunPageDialog(GetWindow());
        if (!mpArgs)
            return;
    }

    GetDoc()->BegUndo(QdResId(STR_UNDO_CHANGE_PAGEFORMAT).toString());
    ApplyPageSettings(mpArgs);
    for (QdPage* pPage : aOtherPages)
    {
        mpPage = pPage;
        ApplyPageSettings(mpArgs);
    }
    GetDoc()->EndUndo();
}

std::unique_ptr<QfxItemSet> FuPage::runDialog(const QfxItemSet& rMergedAttr)
{
    const auto copyOfOutput = [&rMergedAttr](QdAbstractItemDialog* pDlg)
    {
        std::unique_ptr<QfxItemSet> pResult;
        if (pDlg && pDlg->Execute() == RET_OK)
        {
            pResult = std::make_unique<QfxItemSet>(*rMergedAttr.GetPool(), aPageRanges);
            pDlg->GetAttr(*pResult);
        }
        return pResult;
    };
    QdDialogFactory* pFactory = LoadDialogFactory();
    switch (GetSlotID())
    {
    case SID_PAGESETUP:
        return copyOfOutput(pFactory ? pFactory
                                           ->CreatePageSetupDialog(nullptr, rMergedAttr,
                                                                   &GetDoc()->GetColorTable(),
                                                                   mbDisplayBackgroundTabPage)
                                           .get()
                                     : nullptr);
    case SID_PAGEBACKGROUND:
        return copyOfOutput(pFactory ? pFactory
                                           ->CreatePageBackgroundDialog(nullptr, rMergedAttr,
                                                                        &GetDoc()->GetColorTable(),
                                                                        mbDisplayBackgroundTabPage)
                                           .get()
                                     : nullptr);
    case SID_SELECT_BACKGROUND:
        return chooseBackgroundGraphic(*rMergedAttr.GetPool());
    default:
        return nullptr;
    }
}

const QfxItemSet* FuPage::RunPageDialog(::Window* pParent)
{
    QdDrawDocument& rDoc = *GetDoc();
    QfxItemSet aNewAttr(rDoc.GetItemPool(), aPageRanges);

    aNewAttr.Put(QvxBoxItem(SID_ATTR_BORDER_OUTER));
    aNewAttr.Put(QvxFrameDirectionItem(rDoc.GetDefaultWritingMode() == WRITING_MODE_RL
                                           ? FRMDIR_HORI_RIGHT_TOP
                                           : FRMDIR_HORI_LEFT_TOP,
                                       EE_PARA_WRITINGDIR));
    QvxPageItem aPageItem(SID_ATTR_PAGE);
    aPageItem.SetDescName(mpPage->GetName());
    aPageItem.SetPageUsage(QVX_PAGE_ALL);
    aPageItem.SetLandscape(isLandscape(*mpPage));
    aPageItem.SetNumType(rDoc.GetPageNumType());
    aNewAttr.Put(aPageItem);
    aNewAttr.Put(QvxSizeItem(SID_ATTR_PAGE_SIZE, mpPage->GetSize()));
    aNewAttr.Put(QvxSizeItem(SID_ATTR_PAGE_MAXSIZE, Size(PAGE_MAX_SIZE, PAGE_MAX_SIZE)));
    aNewAttr.Put(QfxUInt16Item(SID_ATTR_PAGE_PAPERBIN, mpPage->GetPaperBin()));
    aNewAttr.Put(
        QvxLRSpaceItem(mpPage->GetLftBorder(), mpPage->GetRgtBorder(), 0, 0, SID_ATTR_LRSPACE));
    aNewAttr.Put(QvxULSpaceItem(sal_uInt16(mpPage->GetUppBorder()),
                                sal_uInt16(mpPage->GetLwrBorder()), SID_ATTR_ULSPACE));
    aNewAttr.Put(QfxBoolItem(SID_ATTR_PAGE_EXT1, rDoc.GetDocumentType() != DOCUMENT_TYPE_DRAW));
    aNewAttr.Put(QfxBoolItem(SID_ATTR_PAGE_EXT2, masterOf(*mpPage).IsBackgroundFullSize()));

    QfxItemSet aMergedAttr(aNewAttr);
    QdStyleSheet* pStyleSheet = mpPage->getPresentationStyle(HID_PSEUDOSHEET_BACKGROUND);
    if (mbDisplayBackgroundTabPage)
    {
        const QdrObject* pBackground = mpPage->GetBackgroundObj();
        if (mbMasterPage && pStyleSheet)
            aMergedAttr.Put(pStyleSheet->GetItemSet());
        else if (!mbMasterPage && pBackground)
            aMergedAttr.Put(pBackground->GetMergedItemSet());
        else if (pStyleSheet &&
                 pStyleSheet->GetItemSet().GetItemState(XATTR_FILLSTYLE) != QFX_ITEM_DEFAULT)
            aMergedAttr.Put(pStyleSheet->GetItemSet());
        else
            aMergedAttr.Put(XFillStyleItem(XFILL_NONE));
    }

    std::unique_ptr<QfxItemSet> pResult = runDialog(aMergedAttr);
    if (!pResult)
        return nullptr;
    if (pStyleSheet)
        pStyleSheet->ScaleToFontHeight(*pResult, true);
    if (mbDisplayBackgroundTabPage)
        decideBackground(*pResult, aMergedAttr, pParent);

    aNewAttr.Put(*pResult);
    mrReq.Done(aNewAttr);
    return mrReq.GetArgs();
}

void FuPage::decideBackground(QfxItemSet& rResult, const QfxItemSet& rMergedAttr, ::Window* pParent)
{
    QdDrawDocument& rDoc = *GetDoc();
    bool bChanges = false;
    for (sal_uInt16 nWhich = XATTR_FILL_FIRST; nWhich <= XATTR_FILL_LAST; ++nWhich)
    {
        const QfxPoolItem* pMerged = nullptr;
        const QfxPoolItem* pResultItem = nullptr;
        const bool bMerged = rMergedAttr.GetItemState(nWhich, false, &pMerged) == QFX_ITEM_SET;
        const bool bInResult = rResult.GetItemState(nWhich, false, &pResultItem) == QFX_ITEM_SET;
        if (bMerged && !bInResult)
            rResult.Put(*pMerged);
        else if (bMerged && bInResult && !(*pMerged == *pResultItem))
            bChanges = true;
    }
    const std::optional<XFillStyle> eResultFill = fillStyle(rResult);
    mbPageBckgrdDeleted = eResultFill ? *eResultFill == XFILL_NONE
                                      : fillStyle(rMergedAttr) == std::optional(XFILL_NONE);

    if (!mbMasterPage && bChanges)
    {
        QueryBox aBox(pParent, WB_YES_NO | WB_DEF_YES, QdResId(STR_PAGE_BACKGROUND_TXT).toString());
        aBox.SetText(QdResId(STR_PAGE_BACKGROUND_TITLE).toString());
        if (aBox.Execute() == RET_YES)
            mbMasterPage = true;
        if (mbPageBckgrdDeleted)
            removeBackgroundObject();
    }
    rResult.ClearInvalidItems();

    QdStyleSheet* pStyleSheet = mpPage->getPresentationStyle(HID_PSEUDOSHEET_BACKGROUND);
    if (mbMasterPage && pStyleSheet)
    {
        if (!mbPageBckgrdDeleted && mpPage->GetBackgroundObj())
            removeBackgroundObject();
        if (QfxUndoManager* pManager = docShellUndoManager(GetViewShell()))
            pManager->AddUndoAction(new StyleSheetUndoAction(&rDoc, pStyleSheet, &rResult));
        pStyleSheet->GetItemSet().Put(rResult);
        pStyleSheet->Broadcast(QfxSimpleHint(DATA_CHANGED));
    }
    if (const auto* pDir = own<QvxFrameDirectionItem>(rResult, EE_PARA_WRITINGDIR))
        rDoc.SetDefaultWritingMode(pDir->GetValue() == FRMDIR_HORI_RIGHT_TOP ? 1 : 0);
    rDoc.SetChanged(true);
    if (QdrObject* pObj = masterOf(*mpPage).GetPresObj(PRESOBJ_BACKGROUND))
        pObj->SetMergedItemSet(QfxItemSet(rDoc.GetItemPool(), XATTR_FILL_FIRST, XATTR_FILL_LAST));
}

void FuPage::removeBackgroundObject()
{
    if (!mpPage->GetBackgroundObj())
        return;
    mpBackgroundObjUndoAction =
        std::make_unique<QdBackgroundObjUndoAction>(GetDoc(), mpPage, mpPage->GetBackgroundObj());
    mpPage->SetBackgroundObj(nullptr);
    mpPage->SetChanged();
}

void FuPage::ApplyPageSettings(const QfxItemSet* pArgs)
{
    if (!pArgs || !mpPage || !mpDrawViewShell)
        return;
    QdDrawDocument& rDoc = *GetDoc();
    const PageKind ePageKind = mpDrawViewShell->GetPageKind();
    Size aNewSize = maSize;
    sal_Int32 nLeft = -1, nRight = -1, nUpper = -1, nLower = -1;
    bool bScaleAll = true;
    bool bSetPageSizeAndBorder = false;
    sal_uInt16 nOrientation = mpPage->GetOrientation();
    QdPage& rMaster = masterOf(*mpPage);
    bool bFullSize = rMaster.IsBackgroundFullSize();
    sal_uInt16 nPaperBin = mpPage->GetPaperBin();

    if (const auto* pPageItem = own<QvxPageItem>(*pArgs, SID_ATTR_PAGE))
    {
        rDoc.SetPageNumType(pPageItem->GetNumType());
        nOrientation = pPageItem->IsLandscape() ? 1 : 0;
        if (nOrientation != mpPage->GetOrientation())
            bSetPageSizeAndBorder = true;
        mpDrawViewShell->RebuildPageTabs();
    }
    if (const auto* pSize = own<QvxSizeItem>(*pArgs, SID_ATTR_PAGE_SIZE))
    {
        aNewSize = pSize->GetSize();
        if (aNewSize != mpPage->GetSize())
            bSetPageSizeAndBorder = true;
    }
    const auto* pLR = own<QvxLRSpaceItem>(*pArgs, SID_ATTR_LRSPACE);
    if (pLR)
    {
        nLeft = sal_Int32(pLR->GetLeft());
        nRight = sal_Int32(pLR->GetRight());
        if (nLeft != mpPage->GetLftBorder() || nRight != mpPage->GetRgtBorder())
            bSetPageSizeAndBorder = true;
    }
    const auto* pUL = own<QvxULSpaceItem>(*pArgs, SID_ATTR_ULSPACE);
    if (pUL)
    {
        nUpper = pUL->GetUpper();
        nLower = pUL->GetLower();
        if (nUpper != mpPage->GetUppBorder() || nLower != mpPage->GetLwrBorder())
            bSetPageSizeAndBorder = true;
    }
    if (const auto* pScale = own<QfxBoolItem>(*pArgs, SID_ATTR_PAGE_EXT1))
        bScaleAll = pScale->GetValue();
    if (const auto* pFull = own<QfxBoolItem>(*pArgs, SID_ATTR_PAGE_EXT2))
    {
        bFullSize = pFull->GetValue();
        if (bFullSize != rMaster.IsBackgroundFullSize())
            bSetPageSizeAndBorder = true;
    }
    if (const auto* pBin = own<QfxUInt16Item>(*pArgs, SID_ATTR_PAGE_PAPERBIN))
    {
        nPaperBin = pBin->GetValue();
        if (nPaperBin != mpPage->GetPaperBin())
            bSetPageSizeAndBorder = true;
    }
    // The borders are set in fours: a missing pair keeps the page's.
    if (pLR && !pUL)
    {
        nUpper = mpPage->GetUppBorder();
        nLower = mpPage->GetLwrBorder();
        bSetPageSizeAndBorder = true;
    }
    else if (pUL && !pLR)
    {
        nLeft = mpPage->GetLftBorder();
        nRight = mpPage->GetRgtBorder();
        bSetPageSizeAndBorder = true;
    }

    if (bSetPageSizeAndBorder || !mbMasterPage)
        GetViewShell()->ChangePageFormat(ePageKind, aNewSize, nLeft, nRight, nUpper, nLower,
                                         bScaleAll, nOrientation, nPaperBin, bFullSize);

    if (mbDisplayBackgroundTabPage && !mbMasterPage && !mbPageBckgrdDeleted)
        applyBackground(*pArgs);

    if (mpBackgroundObjUndoAction)
        if (QfxUndoManager* pManager = docShellUndoManager(GetViewShell()))
            pManager->AddUndoAction(mpBackgroundObjUndoAction.release(), true);
    mpBackgroundObjUndoAction.reset();

    if (const QdPage* pFirst = rDoc.GetQdPage(0, ePageKind))
        rDoc.SetMaxObjSize(Size(3 * pFirst->GetSize().Width(), 2 * pFirst->GetSize().Height()));
    GetViewShell()->UpdatePreview(GetViewShell()->GetCurrentPage());
}

void FuPage::applyBackground(const QfxItemSet& rArgs)
{
    mpBackgroundObjUndoAction =
        std::make_unique<QdBackgroundObjUndoAction>(GetDoc(), mpPage, mpPage->GetBackgroundObj());
    if (!mpPage->GetBackgroundObj())
        mpPage->SetBackgroundObj(new QdrRectObj());
    QdrObject* pObj = mpPage->GetBackgroundObj();
    const Size aSize = mpPage->GetSize();
    const sal_Int32 nLeft = mpPage->GetLftBorder(), nRight = mpPage->GetRgtBorder();
    const sal_Int32 nUpper = mpPage->GetUppBorder(), nLower = mpPage->GetLwrBorder();
    pObj->SetLogicRect(Rectangle(Point(nLeft, nUpper), Size(aSize.Width() - nLeft - nRight + 1,
                                                            aSize.Height() - nUpper - nLower + 1)));
    pObj->SetMergedItemSet(rArgs);
    mpPage->SetChanged();
}
} // namespace qd
