// The slide design function: a layout of this or another file assigned to the selected slides; and,
// in the outline view, the style dialog of the selected paragraphs' layout style.

#include <func/fuprlout.hxx>

#include <dialogs/qdattr.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdglob.hxx>
#include <docmodel/qdpage.hxx>
#include <viewshell/drawshellaccess.hxx>
#include <viewshell/viewshell.hxx>
#include <modulebase/qdabstdlg.hxx>
#include <modulebase/qdresid.hxx>
#include <docmodel/stlsheetundo.hxx>
#include <docmodel/stlpool.hxx>
#include <docmodel/stlsheet.hxx>
#include <docshell/drawdocshell.hxx>
#include <view/drawview.hxx>
#include <view/outlineview.hxx>
#include <view/view.hxx>
#include <viewshell/window.hxx>

#include <appframe/dispatch.hxx>
#include <appframe/request.hxx>
#include <appframe/objsh.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/dialog.hxx>
#include <itemstore/hint.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/outliner.hxx>
#include <uitools/style.hxx>
#include <uitools/undo.hxx>

#include <vector>

namespace qd
{
namespace
{
constexpr sal_uInt16 SID_MASTERPAGE = 27053;
constexpr sal_uInt16 PRLAYOUT_NO_PAGE = 0xFFFF;

struct LayoutChoice
{
    rtl::OUString aName;
    bool bLoad = false;
    bool bMasterPage = false;
    bool bCheckMasters = false;

    /** Each item the set holds replaces the value. */
    void Read(const QfxItemSet& rSet)
    {
        aName = ItemValueOr<QfxStringItem>(rSet, ATTR_PRESLAYOUT_NAME, aName);
        bLoad = ItemValueOr<QfxBoolItem>(rSet, ATTR_PRESLAYOUT_LOAD, bLoad);
        bMasterPage = ItemValueOr<QfxBoolItem>(rSet, ATTR_PRESLAYOUT_MASTER_PAGE, bMasterPage);
        bCheckMasters =
            ItemValueOr<QfxBoolItem>(rSet, ATTR_PRESLAYOUT_CHECK_MASTERS, bCheckMasters);
    }
};

std::vector<rtl::OUString> layoutNames(QdDrawDocument& rDoc)
{
    std::vector<rtl::OUString> aNames;
    for (sal_uInt16 i = 0; i < rDoc.GetMasterQdPageCount(PK_STANDARD); ++i)
        aNames.push_back(QdLayoutMasterName(rDoc.GetMasterQdPage(i, PK_STANDARD)->GetLayoutName()));
    return aNames;
}

/** The layout's master in a file ("file#layout"): the file opened as bookmark document, its
    layout assigned, the file closed again. A file that does not open assigns an empty name
    without a source. */
void assignFromFile(QdDrawDocument& rDoc, sal_uInt16 nPage, const LayoutChoice& rChoice)
{
    const sal_Int32 nHash = rChoice.aName.indexOf(u'#');
    const rtl::OUString aFile = nHash < 0 ? rChoice.aName : rChoice.aName.copy(0, nHash);
    QdDrawDocument* pSource = rDoc.OpenBookmarkDoc(aFile);
    const rtl::OUString aLayout =
        pSource && nHash >= 0 ? rChoice.aName.copy(nHash + 1) : rtl::OUString();
    rDoc.SetMasterPage(nPage, aLayout, pSource, rChoice.bMasterPage, rChoice.bCheckMasters);
    rDoc.CloseBookmarkDoc();
}
} // namespace

FuPresentationLayout::FuPresentationLayout(ViewShell* pViewSh, Window* pWin, View* pView,
                                           QdDrawDocument* pDoc, QfxRequest& rReq)
    : FuPoor(pViewSh, pWin, pView, pDoc, rReq)
{
}

FunctionReference FuPresentationLayout::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                               QdDrawDocument* pDoc, QfxRequest& rReq)
{
    FunctionReference xFunc(new FuPresentationLayout(pViewSh, pWin, pView, pDoc, rReq));
    xFunc->DoExecute(rReq);
    return xFunc;
}

void FuPresentationLayout::DoExecute(QfxRequest& rReq)
{
    QdDrawDocument* pDoc = GetDoc();
    View* pView = GetView();
    if (!pDoc)
        return;
    if (pView && pView->IsTextEdit())
        pView->QdrEndTextEdit();
    if (pView && pView->GetQdrPageView())
        pView->UnmarkAllObj();

    QdPage* pSelected = nullptr;
    sal_uInt16 nSelected = PRLAYOUT_NO_PAGE;
    for (sal_uInt16 i = 0; i < pDoc->GetQdPageCount(PK_STANDARD) && !pSelected; ++i)
        if (pDoc->GetQdPage(i, PK_STANDARD)->IsSelected())
        {
            pSelected = pDoc->GetQdPage(i, PK_STANDARD);
            nSelected = i;
        }
    // The assignment needs a slide to start from.
    if (!pSelected)
        return;
    auto* pDrawShell = dynamic_cast<DrawShellAccess*>(GetViewShell());
    const bool bMasterEdit = pDrawShell && pDrawShell->GetEditMode() == EM_MASTERPAGE;

    LayoutChoice aChoice;
    aChoice.aName = QdLayoutMasterName(pSelected->GetLayoutName());
    aChoice.bMasterPage = bMasterEdit;
    if (const QfxItemSet* pArgs = rReq.GetArgs())
        aChoice.Read(*pArgs);
    else
    {
        QfxItemSet aSet(pDoc->GetItemPool(), ATTR_PRESLAYOUT_START, ATTR_PRESLAYOUT_END);
        aSet.Put(QfxStringItem(ATTR_PRESLAYOUT_NAME, aChoice.aName));
        aSet.Put(QfxBoolItem(ATTR_PRESLAYOUT_LOAD, aChoice.bLoad));
        aSet.Put(QfxBoolItem(ATTR_PRESLAYOUT_MASTER_PAGE, aChoice.bMasterPage));
        aSet.Put(QfxBoolItem(ATTR_PRESLAYOUT_CHECK_MASTERS, aChoice.bCheckMasters));
        QdDialogFactory* pFactory = LoadDialogFactory();
        std::unique_ptr<QdAbstractItemDialog> pDlg =
            pFactory
                ? pFactory->CreateQdPresLayoutDlg(nullptr, aSet, layoutNames(*pDoc),
                                                  pDoc->GetDocumentType() == DOCUMENT_TYPE_DRAW)
                : nullptr;
        if (!pDlg || pDlg->Execute() != RET_OK)
            return;
        pDlg->GetAttr(aSet);
        aChoice.Read(aSet);
    }

    auto* pDrawView = pDrawShell ? dynamic_cast<DrawView*>(pView) : nullptr;
    const bool bBlock = pDrawView && !aChoice.bCheckMasters;
    if (bBlock)
        pDrawView->SuspendPageOrderHints(true);
    if (aChoice.bLoad)
        assignFromFile(*pDoc, nSelected, aChoice);
    else
        pDoc->SetMasterPage(nSelected, aChoice.aName, pDoc, aChoice.bMasterPage,
                            aChoice.bCheckMasters);
    if (bBlock)
        pDrawView->SuspendPageOrderHints(false);

    if (bMasterEdit && pDrawShell && pView && pSelected->TRG_HasMasterPage())
    {
        // The new master is shown: its index among the masters, the notes master for notes.
        sal_uInt16 nMaster = pSelected->TRG_GetMasterPage().GetPageNum();
        if (pDrawShell->GetPageKind() == PK_NOTES)
            ++nMaster;
        pView->HideQdrPage();
        pView->ShowQdrPage(pDoc->GetMasterPage(nMaster));
        if (QfxViewFrame* pFrame = GetViewShell()->GetViewFrame())
            pFrame->GetDispatcher()->Execute(SID_MASTERPAGE,
                                             QFX_CALLMODE_ASYNCHRON | QFX_CALLMODE_RECORD);
    }
    else if (!bMasterEdit)
        pSelected->SetAutoLayout(pSelected->GetAutoLayout());

    if (pDrawShell)
    {
        const EditMode eMode = pDrawShell->GetEditMode();
        const bool bLayer = pDrawShell->IsLayerModeActive();
        pDrawShell->ChangeEditMode(eMode, !bLayer);
        pDrawShell->ChangeEditMode(eMode, bLayer);
    }
    rReq.Done();
}
} // namespace qd

namespace qd
{
namespace
{
constexpr sal_uInt16 SID_STATUS_LAYOUT = 27087;
constexpr sal_uInt32 LAYOUT_DATA_CHANGED = 8;

/** The name of the layout style of the selected paragraphs; empty unless they all have one
    depth and all are titles or all outline text. */
// The presentation style dialog's resource: its font, paragraph and bullet pages.
constexpr sal_uInt16 PRES_OBJECT_STYLE_DLG = 847;

// The layout style of a uniform selection and its presentation style kind: 0 for titles, the
// depth + 3 for outline levels.
rtl::OUString selectedStyleName(const OutlinerView& rView, const ::Outliner& rOutliner,
                                const rtl::OUString& rLayout, sal_uInt16& rKind)
{
    sal_Int16 nDepth = 0;
    bool bTitle = false;
    if (!GetUniformSelection(rView, rOutliner, nDepth, bTitle))
        return rtl::OUString();
    const rtl::OUString aPrefix = rLayout + rtl::OUString::createFromAscii(QD_LT_SEPARATOR);
    rKind = bTitle ? 0 : sal_uInt16(nDepth + 3);
    if (bTitle)
        return aPrefix + QdResId(STR_LAYOUT_TITLE).toString();
    return aPrefix + QdResId(STR_LAYOUT_OUTLINE).toString() + " " +
           rtl::OUString::number(sal_Int32(nDepth + 1));
}
} // namespace

bool GetUniformSelection(const OutlinerView& rView, const ::Outliner& rOutliner, sal_Int16& rDepth,
                         bool& rTitle)
{
    ESelection aSel = rView.GetSelection();
    aSel.Adjust();
    const Paragraph* pFirst = rOutliner.GetParagraph(aSel.nStartPara);
    if (!pFirst)
        return false;
    rDepth = rOutliner.GetDepth(aSel.nStartPara);
    rTitle = rOutliner.HasParaFlag(pFirst, PARAFLAG_ISPAGE);
    for (sal_uInt16 n = aSel.nStartPara; n <= aSel.nEndPara; ++n)
        if (const Paragraph* pPara = rOutliner.GetParagraph(n);
            !pPara || rOutliner.GetDepth(n) != rDepth ||
            rOutliner.HasParaFlag(pPara, PARAFLAG_ISPAGE) != rTitle)
            return false;
    return true;
}

FuPresentationObjects::FuPresentationObjects(ViewShell* pViewSh, Window* pWin, View* pView,
                                             QdDrawDocument* pDoc, QfxRequest& rReq)
    : FuPoor(pViewSh, pWin, pView, pDoc, rReq)
{
}

FunctionReference FuPresentationObjects::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                                QdDrawDocument* pDoc, QfxRequest& rReq)
{
    FunctionReference xFunc(new FuPresentationObjects(pViewSh, pWin, pView, pDoc, rReq));
    xFunc->DoExecute(rReq);
    return xFunc;
}

void FuPresentationObjects::DoExecute(QfxRequest&)
{
    auto* pShell = dynamic_cast<OutlineShellAccess*>(GetViewShell());
    OutlineView* pOutlineView = pShell ? pShell->GetOutlineView() : nullptr;
    OutlinerView* pView = pOutlineView ? pOutlineView->GetViewByWindow(GetWindow()) : nullptr;
    if (!pView)
        return;
    QfxItemSet aStatus(GetDoc()->GetItemPool(), SID_STATUS_LAYOUT, SID_STATUS_LAYOUT);
    pShell->GetStatusBarState(aStatus);
    const rtl::OUString aLayout =
        ItemValueOr<QfxStringItem>(aStatus, SID_STATUS_LAYOUT, rtl::OUString());
    sal_uInt16 nKind = 0;
    const rtl::OUString aStyleName =
        selectedStyleName(*pView, pOutlineView->GetOutliner(), aLayout, nKind);
    if (aLayout.isEmpty() || aStyleName.isEmpty())
        return;
    auto* pStyle = dynamic_cast<QdStyleSheet*>(
        GetDoc()->GetQdStyleSheetPool()->Find(aStyleName, QFX_STYLE_FAMILY_PAGE));
    QdDialogFactory* pFactory = pStyle ? LoadDialogFactory() : nullptr;
    std::unique_ptr<QdAbstractItemDialog> pDlg =
        pFactory ? pFactory->CreateLayoutStyleDialog(GetDoc()->GetDocSh(), nullptr,
                                                     PRES_OBJECT_STYLE_DLG, *pStyle, nKind,
                                                     GetDoc()->GetQdStyleSheetPool())
                 : nullptr;
    if (!pDlg || pDlg->Execute() != RET_OK)
        return;
    QfxItemSet aOut(pStyle->GetItemSet());
    aOut.ClearItem();
    pDlg->GetAttr(aOut);
    QfxViewFrame* pFrame = GetViewShell()->GetViewFrame();
    if (QfxUndoManager* pManager = pFrame && pFrame->GetObjectShell()
                                       ? pFrame->GetObjectShell()->GetUndoManager()
                                       : nullptr)
        pManager->AddUndoAction(new StyleSheetUndoAction(GetDoc(), pStyle, &aOut));
    pStyle->GetItemSet().Put(aOut);
    pStyle->Broadcast(QfxSimpleHint(LAYOUT_DATA_CHANGED));
}
} // namespace qd
