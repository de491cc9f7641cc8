// The draw view shell's table commands: inserting a table (asking for its size when the request
// does not give it) with a design, and showing the table designs.

#include <drawviewsh/drawviewshell.hxx>
#include <drawviewsh/tablecalls.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/stlpool.hxx>
#include <framework/frameworkhelper.hxx>
#include <modulebase/moduleservices.hxx>
#include <modulebase/qdresid.hxx>
#include <slots/slottable.hxx>
#include <view/view.hxx>
#include <viewshell/viewshellbase.hxx>
#include <viewshell/window.hxx>

#include <appframe/bindings.hxx>
#include <appframe/objsh.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/button.hxx>
#include <guikit/dialog.hxx>
#include <guikit/field.hxx>
#include <guikit/virdev.hxx>
#include <itemstore/items.hxx>
#include <shapekit/svdotable.hxx>

#include <optional>
#include <utility>

namespace qd
{
namespace
{
constexpr sal_uInt16 SID_INSERT_TABLE = 10141, SID_TABLE_DESIGN = 10429, SID_INSERT_TOOLBOX = 27318;
constexpr sal_uInt16 ID_VAL_COLUMNS = 10218, ID_VAL_ROWS = 10219, SID_TABLE_STYLE = 11088;
// A new table's size in 1/100 mm; its rows then grow to the height of one empty line of text.
constexpr long TABLE_WIDTH = 14100, TABLE_HEIGHT = 200;
constexpr sal_Int64 DEFAULT_COLUMNS = 5, DEFAULT_ROWS = 2;
constexpr sal_uInt16 STR_INSERT_TABLE = 20246, STR_NUMBER_OF_COLUMNS = 20247,
                     STR_NUMBER_OF_ROWS = 20248;

sal_uInt16 argumentOf(const QfxRequest& rReq, sal_uInt16 nWhich)
{
    if (const QfxItemSet* pArgs = rReq.GetArgs())
        if (const auto* pItem = pArgs->GetItem<QfxUInt16Item>(nWhich))
            return pItem->GetValue();
    return 0;
}

/** The table's columns and rows, asked of the user; none when cancelled. */
std::optional<std::pair<sal_Int32, sal_Int32>> askTableSize(::Window* pParent)
{
    ModalDialog aDialog(pParent);
    aDialog.SetText(QdResId(STR_INSERT_TABLE).toString());
    FixedText aColumnsLabel(&aDialog), aRowsLabel(&aDialog);
    NumericField aColumns(&aDialog, WB_TABSTOP | WB_BORDER),
        aRows(&aDialog, WB_TABSTOP | WB_BORDER);
    OKButton aOK(&aDialog, WB_DEFBUTTON);
    CancelButton aCancel(&aDialog);
    aColumnsLabel.SetText(QdResId(STR_NUMBER_OF_COLUMNS).toString());
    aRowsLabel.SetText(QdResId(STR_NUMBER_OF_ROWS).toString());
    for (NumericField* pField : {&aColumns, &aRows})
    {
        pField->SetMin(1);
        pField->SetMax(qdr::table::TABLE_MAX_EXTENT);
    }
    aColumns.SetValue(DEFAULT_COLUMNS);
    aRows.SetValue(DEFAULT_ROWS);
    aColumnsLabel.SetPosSizePixel(Point(12, 14), Size(150, 20));
    aColumns.SetPosSizePixel(Point(170, 10), Size(70, 26));
    aRowsLabel.SetPosSizePixel(Point(12, 48), Size(150, 20));
    aRows.SetPosSizePixel(Point(170, 44), Size(70, 26));
    aOK.SetPosSizePixel(Point(70, 84), Size(80, 28));
    aCancel.SetPosSizePixel(Point(160, 84), Size(80, 28));
    for (::Window* pChild : std::initializer_list<::Window*>{&aColumnsLabel, &aColumns, &aRowsLabel,
                                                             &aRows, &aOK, &aCancel})
        pChild->Show();
    aDialog.SetSizePixel(Size(252, 124));
    aColumns.GrabFocus();
    if (aDialog.Execute() != RET_OK)
        return std::nullopt;
    return std::make_pair(sal_Int32(aColumns.GetValue()), sal_Int32(aRows.GetValue()));
}
} // namespace

void DrawViewShell::InsertTable(QfxRequest& rReq)
{
    sal_Int32 nColumns = argumentOf(rReq, ID_VAL_COLUMNS), nRows = argumentOf(rReq, ID_VAL_ROWS);
    rtl::OUString aDesign;
    if (const QfxItemSet* pArgs = rReq.GetArgs())
        if (const auto* pName = pArgs->GetItem<QfxStringItem>(SID_TABLE_STYLE))
            aDesign = pName->GetValue();
    if (nColumns == 0 || nRows == 0)
    {
        const auto oSize = askTableSize(GetActiveWindow());
        if (!oSize)
            return;
        std::tie(nColumns, nRows) = *oSize;
    }
    View* pView = GetView();
    QdDrawDocument* pDoc = GetDoc();
    if (!pView || !pDoc || !GetActiveWindow())
        return;
    const Rectangle aVisible = GetActiveWindow()->PixelToLogic(
        Rectangle(Point(), GetActiveWindow()->GetOutputSizePixel()));
    const Point aCentre = aVisible.Center();
    const Rectangle aRect(Point(aCentre.X() - TABLE_WIDTH / 2, aCentre.Y() - TABLE_HEIGHT / 2),
                          Size(TABLE_WIDTH, TABLE_HEIGHT));
    auto* pTable = new qdr::table::QdrTableObj(aRect, nColumns, nRows);
    pTable->SetModel(pDoc);
    if (QfxStyleSheet* pSheet = pDoc->GetDefaultStyleSheet())
        pTable->NbcSetStyleSheet(pSheet, true);
    ApplyTableStyle(pDoc, pTable, aDesign);
    // each row as high as a line of its cells' text, so that a person can click into it; the
    // table stays centred
    VirtualDevice aRef;
    aRef.SetMapMode(MapMode(MAP_100TH_MM));
    pTable->OptimizeRowHeights(aRef, 0, pTable->getRowCount() - 1);
    pTable->NbcMove(Size(0, -(pTable->GetLogicRect().GetHeight() - TABLE_HEIGHT) / 2));
    if (pView->InsertObjectAtView(pTable))
        if (QfxViewFrame* pFrame = GetViewFrame())
            pFrame->GetBindings().Invalidate(SID_INSERT_TOOLBOX);
    rReq.Ignore();
}

void DrawViewShell::ExecuteTableCommands(QfxRequest& rReq)
{
    switch (rReq.GetSlot())
    {
    case SID_INSERT_TABLE:
        InsertTable(rReq);
        break;
    case SID_TABLE_DESIGN:
        if (GetDoc() && GetDoc()->GetDocumentType() == DOCUMENT_TYPE_DRAW)
            tablecalls::ShowTableDesignDialog(GetActiveWindow(), GetViewShellBase());
        else if (std::shared_ptr<framework::FrameworkHelper> pHelper =
                     framework::FrameworkHelper::Instance(GetViewShellBase()))
            pHelper->RequestTaskPanel(framework::FrameworkHelper::TableDesignPanelUrl);
        // a drawing tool that was on gives way to the one before it: the designs act on tables
        ActivateOldFunction();
        rReq.Done();
        break;
    default:
        break;
    }
}

// A table may not go into a document edited in place inside a container, onto a locked or hidden
// active layer, nor in the watering can's mode, where a click applies a style. The table designs
// stay offered.
void DrawViewShell::GetTableState(QfxItemSet& rSet)
{
    if (const QfxObjectShell* pDocShell =
            GetViewFrame() ? GetViewFrame()->GetObjectShell() : nullptr;
        pDocShell && pDocShell->IsUIActive())
    {
        rSet.DisableItem(SID_INSERT_TABLE);
        return;
    }
    const View* pView = GetView();
    const rtl::OUString aLayer = pView ? pView->GetActiveLayer() : rtl::OUString();
    const bool bLayerForbids = !aLayer.isEmpty() && pView->GetQdrPageView() &&
                               (pView->IsLayerLocked(aLayer) || !pView->IsLayerVisible(aLayer));
    if (bLayerForbids || IsModuleWaterCan())
        rSet.DisableItem(SID_INSERT_TABLE);
}

void DrawViewShell::InitTableInterface()
{
    slots::BindExecMember("qd::DrawViewShell::ExecuteTableCommands",
                          [](QfxShell& rShell, QfxRequest& rReq)
                          {
                              if (auto* pShell = dynamic_cast<DrawViewShell*>(&rShell))
                                  pShell->ExecuteTableCommands(rReq);
                          });
    slots::BindStateMember("qd::DrawViewShell::GetTableState",
                           [](QfxShell& rShell, QfxItemSet& rSet)
                           {
                               if (auto* pShell = dynamic_cast<DrawViewShell*>(&rShell))
                                   pShell->GetTableState(rSet);
                           });
}
} // namespace qd
