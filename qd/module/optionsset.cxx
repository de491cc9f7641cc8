// The module's sections of the options dialog: the item set of the current values (the options
// of the section's document type, or the current document and its frame view), the pages over
// it, and the confirmed set written into the options, stored, and applied to the current
// document, its outliners, its printer and its view.

#include <module/qdmod.hxx>
#include <module/optionpages.hxx>

#include <docshell/drawdocshell.hxx>
#include <view/view.hxx>
#include <viewshell/frameview.hxx>
#include <viewshell/optpoolitems.hxx>
#include <viewshell/viewshell.hxx>
#include <modulebase/optsitem.hxx>

#include <appframe/bindings.hxx>
#include <appframe/printer.hxx>
#include <appframe/tabdlg.hxx>
#include <appframe/viewfrm.hxx>
#include <itemstore/itempool.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/dlgutil.hxx>
#include <shapekit/editeng.hxx>
#include <shapekit/outliner.hxx>

namespace
{

constexpr sal_uInt16 WHICH_DEFTAB = 12014;
constexpr sal_uInt16 WHICH_SCALE_X = 28337;
constexpr sal_uInt16 WHICH_SCALE_Y = 28338;
constexpr sal_uInt16 WHICH_PAGE_WIDTH = 28339;
constexpr sal_uInt16 WHICH_PAGE_HEIGHT = 28340;
constexpr sal_uInt16 WHICH_PRINTER_WARNING = 5320;
constexpr sal_uInt16 WHICH_PRINTER_CHANGE_FLAGS = 5324;
constexpr sal_uInt16 PRINTER_CHANGE_ORIENTATION = 0x08;
constexpr sal_uInt16 PRINTER_CHANGE_SIZE = 0x10;
constexpr sal_Int32 ALL_OPTION_GROUPS = 0xFFFF;

DocumentType typeOf(sal_uInt16 nId)
{
    return nId == OPTIONS_DRAWING ? DOCUMENT_TYPE_DRAW : DOCUMENT_TYPE_IMPRESS;
}

// The current document as the options dialog edits it; the frame view only when the document
// is of the section's type.
struct Edited
{
    qd::DrawDocShell* pDocShell = nullptr;
    QdDrawDocument* pDoc = nullptr;
    qd::ViewShell* pViewShell = nullptr;
    qd::FrameView* pFrameView = nullptr;
    bool bSameType = false;
};

Edited edited(DocumentType eType)
{
    Edited a;
    a.pDocShell = qd::GetCurrentDrawDocShell();
    a.pDoc = a.pDocShell ? a.pDocShell->GetDoc() : nullptr;
    if (!a.pDoc)
        return Edited();
    a.pViewShell = qd::GetActiveViewShell(*a.pDocShell);
    // The view's settings go into its frame view first, so the set shows what the window does.
    if (a.pViewShell)
        a.pViewShell->WriteFrameViewData();
    a.bSameType = a.pDoc->GetDocumentType() == eType;
    if (a.bSameType)
        a.pFrameView = a.pDocShell->GetFrameView();
    return a;
}

void setSummation(QdrOutliner* pOutliner, bool bOn)
{
    if (!pOutliner)
        return;
    const sal_uInt32 nWord = pOutliner->GetControlWord();
    pOutliner->SetControlWord(bOn ? nWord | EE_CNTRL_ULSPACESUMMATION
                                  : nWord & ~EE_CNTRL_ULSPACESUMMATION);
}

template <class Item> const Item* setItem(const QfxItemSet& rSet, sal_uInt16 nWhich)
{
    const QfxPoolItem* pItem = nullptr;
    if (rSet.GetItemState(nWhich, false, &pItem) != QFX_ITEM_SET)
        return nullptr;
    return dynamic_cast<const Item*>(pItem);
}
} // namespace

QfxItemPool& QdModule::GetOptionsPool()
{
    if (!mpOptionsPool)
        mpOptionsPool =
            std::make_unique<QfxItemPool>(rtl::OUString(u"QdModuleOptions"), 5000, 30000, nullptr);
    return *mpOptionsPool;
}

std::unique_ptr<QfxItemSet> QdModule::CreateItemSet(sal_uInt16 nId)
{
    const DocumentType eType = typeOf(nId);
    const Edited a = edited(eType);
    QdOptions* pOptions = GetOptionsOfDocType(eType);
    if (!pOptions)
        return nullptr;
    auto pSet = std::make_unique<QfxItemSet>(
        GetOptionsPool(),
        std::initializer_list<sal_uInt16>{
            QD_SID_ATTR_METRIC, QD_SID_ATTR_METRIC, WHICH_DEFTAB, WHICH_DEFTAB, ATTR_OPTIONS_LAYOUT,
            ATTR_OPTIONS_SNAP, WHICH_SCALE_X, WHICH_PAGE_HEIGHT, ATTR_OPTIONS_PRINT,
            ATTR_OPTIONS_PRINT, ATTR_OPTIONS_GRID, ATTR_OPTIONS_GRID});
    pSet->Put(QdOptionsLayoutItem(ATTR_OPTIONS_LAYOUT, pOptions, a.pFrameView));
    pSet->Put(QfxUInt16Item(WHICH_DEFTAB,
                            a.pFrameView ? a.pDoc->GetDefaultTabulator() : pOptions->GetDefTab()));
    sal_uInt16 nMetric = a.pFrameView ? a.pDoc->GetUIUnit() : pOptions->GetMetric();
    if (nMetric == 0xFFFF)
        nMetric = sal_uInt16(GetModuleFieldUnit());
    pSet->Put(QfxUInt16Item(QD_SID_ATTR_METRIC, nMetric));
    pSet->Put(QdOptionsContentsItem(ATTR_OPTIONS_CONTENTS, pOptions, a.pFrameView));
    QdOptionsMiscItem aMisc(ATTR_OPTIONS_MISC, pOptions, a.pFrameView);
    if (a.pFrameView)
    {
        aMisc.GetOptionsMisc().SetSummationOfParagraphs(a.pDoc->IsSummationOfParagraphs());
        aMisc.GetOptionsMisc().SetPrinterIndependentLayout(
            sal_uInt16(a.pDoc->GetPrinterIndependentLayoutMode()));
    }
    pSet->Put(aMisc);
    pSet->Put(QdOptionsSnapItem(ATTR_OPTIONS_SNAP, pOptions, a.pFrameView));
    sal_Int32 nX = 1, nY = 1;
    if (a.pFrameView)
    {
        nX = sal_Int32(a.pDoc->GetUIScale().GetNumerator());
        nY = sal_Int32(a.pDoc->GetUIScale().GetDenominator());
    }
    else
        pOptions->GetZoomScale(nX, nY);
    pSet->Put(QfxInt32Item(WHICH_SCALE_X, nX));
    pSet->Put(QfxInt32Item(WHICH_SCALE_Y, nY));
    const QdPage* pFirst = a.pDoc ? a.pDoc->GetQdPage(0, PK_STANDARD) : nullptr;
    pSet->Put(QfxUInt32Item(WHICH_PAGE_WIDTH, pFirst ? sal_uInt32(pFirst->GetWdt()) : 10));
    pSet->Put(QfxUInt32Item(WHICH_PAGE_HEIGHT, pFirst ? sal_uInt32(pFirst->GetHgt()) : 10));
    pSet->Put(QdOptionsPrintItem(ATTR_OPTIONS_PRINT, pOptions));
    pSet->Put(QdOptionsGridItem(ATTR_OPTIONS_GRID, *pOptions));
    return pSet;
}

void QdModule::ApplyItemSet(sal_uInt16 nId, const QfxItemSet& rSet)
{
    // Only items set in rSet itself count. The options take every one; the current document
    // takes them only when it is of the section's kind, and its view reads them back last.
    const DocumentType eType = typeOf(nId);
    const Edited a = edited(eType);
    QdOptions* pOptions = GetOptionsOfDocType(eType);
    if (!pOptions)
        return;
    if (const auto* pGrid = setItem<QdOptionsGridItem>(rSet, ATTR_OPTIONS_GRID))
        pGrid->SetOptions(*pOptions);
    if (const auto* pLayout = setItem<QdOptionsLayoutItem>(rSet, ATTR_OPTIONS_LAYOUT))
        pLayout->SetOptions(pOptions);
    if (const auto* pMetric = setItem<QfxUInt16Item>(rSet, QD_SID_ATTR_METRIC))
    {
        if (a.bSameType)
            PutItem(*pMetric);
        pOptions->SetMetric(pMetric->GetValue());
    }
    sal_uInt16 nDefTab = pOptions->GetDefTab();
    bool bTabChanged = false;
    if (const auto* pTab = setItem<QfxUInt16Item>(rSet, WHICH_DEFTAB))
    {
        nDefTab = pTab->GetValue();
        pOptions->SetDefTab(nDefTab);
        bTabChanged = true;
    }
    const auto* pScaleX = setItem<QfxInt32Item>(rSet, WHICH_SCALE_X);
    const auto* pScaleY = setItem<QfxInt32Item>(rSet, WHICH_SCALE_Y);
    // A scale needs both its terms; a zero term would make no fraction.
    if (pScaleX && pScaleY && pScaleX->GetValue() > 0 && pScaleY->GetValue() > 0)
    {
        pOptions->SetZoomScale(pScaleX->GetValue(), pScaleY->GetValue());
        if (a.bSameType)
        {
            a.pDoc->SetUIScale(Fraction(pScaleX->GetValue(), pScaleY->GetValue()));
            if (a.pViewShell)
                a.pViewShell->SetRulersVisible(a.pViewShell->HasRuler());
        }
    }
    if (const auto* pContents = setItem<QdOptionsContentsItem>(rSet, ATTR_OPTIONS_CONTENTS))
        pContents->SetOptions(pOptions);
    const auto* pMisc = setItem<QdOptionsMiscItem>(rSet, ATTR_OPTIONS_MISC);
    if (pMisc)
        pMisc->SetOptions(pOptions);
    if (const auto* pSnap = setItem<QdOptionsSnapItem>(rSet, ATTR_OPTIONS_SNAP))
        pSnap->SetOptions(pOptions);
    QfxItemSet aPrinterSet(
        GetOptionsPool(), {WHICH_PRINTER_WARNING, WHICH_PRINTER_WARNING, WHICH_PRINTER_CHANGE_FLAGS,
                           WHICH_PRINTER_CHANGE_FLAGS, ATTR_OPTIONS_PRINT, ATTR_OPTIONS_PRINT});
    const auto* pPrint = setItem<QdOptionsPrintItem>(rSet, ATTR_OPTIONS_PRINT);
    if (pPrint)
    {
        pPrint->SetOptions(pOptions);
        aPrinterSet.Put(QdOptionsPrintItem(ATTR_OPTIONS_PRINT, pOptions));
        sal_uInt16 nFlags = 0;
        if (pOptions->IsWarningSize())
            nFlags |= PRINTER_CHANGE_SIZE;
        if (pOptions->IsWarningOrientation())
            nFlags |= PRINTER_CHANGE_ORIENTATION;
        aPrinterSet.Put(QfxUInt16Item(WHICH_PRINTER_CHANGE_FLAGS, nFlags));
        aPrinterSet.Put(QfxBoolItem(WHICH_PRINTER_WARNING, pOptions->IsWarningPrinter()));
    }
    if (a.bSameType)
    {
        if (pPrint)
            if (QfxPrinter* pPrinter = a.pDocShell->GetPrinter(true))
                pPrinter->SetOptions(aPrinterSet);
        if (bTabChanged)
        {
            a.pDoc->SetDefaultTabulator(nDefTab);
            for (QdrOutliner* pOutliner :
                 {a.pDoc->GetOrCreateOutliner(false), a.pDoc->GetInternalOutliner(false)})
                if (pOutliner)
                    pOutliner->SetDefTab(nDefTab);
        }
        if (pMisc)
        {
            const QdOptionsMisc& rMisc = pMisc->GetOptionsMisc();
            const bool bSummation = rMisc.IsSummationOfParagraphs();
            a.pDoc->SetSummationOfParagraphs(bSummation);
            setSummation(&a.pDoc->GetDrawOutliner(), bSummation);
            setSummation(a.pDoc->GetOrCreateOutliner(false), bSummation);
            setSummation(a.pDoc->GetInternalOutliner(false), bSummation);
            if (rMisc.GetPrinterIndependentLayout() != a.pDoc->GetPrinterIndependentLayoutMode())
                a.pDoc->SetPrinterIndependentLayoutMode(rMisc.GetPrinterIndependentLayout());
        }
    }
    pOptions->StoreGroups(ALL_OPTION_GROUPS);
    if (!a.bSameType)
        return;
    a.pDoc->SetUIUnit(pOptions->GetMetric());
    if (!a.pViewShell)
        return;
    if (qd::View* pView = a.pViewShell->GetView())
        pView->QdrEndTextEdit();
    if (qd::FrameView* pFrameView = a.pViewShell->GetFrameView())
    {
        pFrameView->Update(pOptions);
        a.pViewShell->ReadFrameViewData(pFrameView);
    }
    if (QfxViewFrame* pFrame = a.pViewShell->GetViewFrame())
        pFrame->GetBindings().InvalidateAll(true);
}

QfxTabPage* QdModule::CreateOptionsPage(sal_uInt16 nPageId, Window* pParent, const QfxItemSet& rSet)
{
    struct PageRow
    {
        sal_uInt16 nId;
        qd::OptionsPageKind eKind;
        sal_uInt32 nMode; // 0: the page is told nothing
    };
    using K = qd::OptionsPageKind;
    static const PageRow aPages[] = {
        {OPTIONS_PAGE_GRID, K::Grid, 0},
        {OPTIONS_PAGE_VIEW_DRAW, K::View, 0},
        {OPTIONS_PAGE_VIEW, K::View, 0},
        {OPTIONS_PAGE_PRINT_DRAW, K::Print, qd::OPTIONS_PAGE_DRAW},
        {OPTIONS_PAGE_PRINT, K::Print, qd::OPTIONS_PAGE_PRESENTATION},
        {OPTIONS_PAGE_GENERAL_DRAW, K::General, qd::OPTIONS_PAGE_DRAW},
        {OPTIONS_PAGE_GENERAL, K::General, qd::OPTIONS_PAGE_PRESENTATION},
        {OPTIONS_PAGE_SNAP_DRAW, K::Snap, 0},
        {OPTIONS_PAGE_SNAP, K::Snap, 0},
    };
    for (const PageRow& r : aPages)
    {
        if (r.nId != nPageId)
            continue;
        QfxTabPage* pPage = qd::CreateOptionsTabPage(r.eKind, pParent, rSet);
        QfxAllItemSet aMode(*rSet.GetPool());
        if (r.nMode)
            aMode.Put(QfxUInt32Item(qd::ATTR_OPTIONS_PAGE_MODE, r.nMode));
        pPage->PageCreated(aMode);
        return pPage;
    }
    return nullptr;
}
