// The form grid window of a grid peer: its columns, header context menu and drops.
#include <shapekit/fmgridcl.hxx>

#include <shapekit/fmgridif.hxx>

#include <com/tav/quor/container/XChild.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XColumnLocate.hxx>
#include <guikit/event.hxx>

#include <algorithm>
#include <cmath>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace qdbc = com::tav::quor::qdbc;
using rtl::OUString;

namespace
{

// Gives an empty reference for a missing container, for a position outside 0 to count - 1 and for
// an element that is no property set. Callers test the result instead of catching an index
// exception.
orv::Reference<beans::XPropertySet> columnAt(const orv::Reference<container::XIndexAccess>& x,
                                             sal_Int32 nPos)
{
    if (!x.is() || nPos < 0 || nPos >= x->getCount())
        return {};
    return orv::Reference<beans::XPropertySet>(x->getByIndex(nPos), orv::QUERY);
}

bool isHidden(const orv::Reference<beans::XPropertySet>& xColumn)
{
    bool bHidden = false;
    // The name is looked up first because reading a property that a column does not know can
    // throw. A void value leaves bHidden false, so such a column counts as visible.
    if (xColumn.is() && xColumn->getPropertySetInfo()->hasPropertyByName(u"Hidden"))
        xColumn->getPropertyValue(u"Hidden") >>= bHidden;
    return bHidden;
}

} // namespace

// ---- the header ----------------------------------------------------------------------------

void FmGridHeader::PreExecuteColumnContextMenu(sal_uInt16 nColId, PopupMenu& rMenu)
{
    const sal_uInt16 nModelPos = mrGrid.GetModelColumnPos(nColId);
    rMenu.InsertItem(SID_FM_HIDECOL, u"~Hide Column");
    rMenu.EnableItem(SID_FM_HIDECOL, nModelPos != 0xFFFF);
    // The submenu is a member that is filled anew for each run, so the entries of the previous run
    // have to go first.
    maShowColumns.Clear();
    const std::vector<sal_uInt16> aHidden = mrGrid.getHiddenColumns();
    const orv::Reference<container::XIndexAccess> xColumns = mrGrid.getColumns();
    for (size_t i = 0; i < aHidden.size() && i < MAX_LISTED_HIDDEN; ++i)
    {
        OUString aLabel;
        if (auto xColumn = columnAt(xColumns, aHidden[i]))
            xColumn->getPropertyValue(u"Label") >>= aLabel;
        // The id is the list index plus one, and PostExecuteColumnContextMenu turns it back. With
        // hidden model positions 1 and 4, the second entry gets id 2 and leads to aHidden[1],
        // position 4. Both methods must therefore see the hidden columns in the same order.
        maShowColumns.InsertItem(sal_uInt16(i + 1), aLabel);
    }
    if (!aHidden.empty())
        maShowColumns.InsertSeparator();
    maShowColumns.InsertItem(SID_FM_SHOWALLCOLS, u"~All");
    maShowColumns.EnableItem(SID_FM_SHOWALLCOLS, !aHidden.empty());
    rMenu.InsertItem(SID_FM_SHOWCOLS, u"~Show Columns");
    rMenu.SetPopupMenu(SID_FM_SHOWCOLS, &maShowColumns);
}

void FmGridHeader::PostExecuteColumnContextMenu(sal_uInt16 nColId, const PopupMenu&,
                                                sal_uInt16 nExecutionResult)
{
    const std::vector<sal_uInt16> aHidden = mrGrid.getHiddenColumns();
    if (nExecutionResult == SID_FM_HIDECOL)
    {
        const sal_uInt16 nModelPos = mrGrid.GetModelColumnPos(nColId);
        if (nModelPos != 0xFFFF)
            mrGrid.setColumnHidden(nModelPos, true);
    }
    else if (nExecutionResult == SID_FM_SHOWALLCOLS)
    {
        // The list holds model positions and was taken before the loop. Showing a column moves no
        // model position, so the remaining entries stay valid even if the grid rebuilds its view
        // after each change.
        for (sal_uInt16 nPos : aHidden)
            mrGrid.setColumnHidden(nPos, false);
    }
    else if (nExecutionResult >= 1 && nExecutionResult <= MAX_LISTED_HIDDEN &&
             nExecutionResult <= aHidden.size())
        mrGrid.setColumnHidden(aHidden[nExecutionResult - 1], false);
}

void FmGridHeader::ExecuteColumnContextMenu(sal_uInt16 nColId, const Point& rPos)
{
    PopupMenu aMenu;
    PreExecuteColumnContextMenu(nColId, aMenu);
    if (aMenu.GetItemCount() == 0)
        return;
    const sal_uInt16 nResult = aMenu.Execute(&mrGrid, rPos);
    PostExecuteColumnContextMenu(nColId, aMenu, nResult);
}

// ---- the grid window -----------------------------------------------------------------------

FmGridControl::FmGridControl(Window* pParent, FmXGridPeer* pPeer, WinBits nStyle)
    : DbGridControl(pParent, nStyle), mpPeer(pPeer)
{
}

FmGridControl::~FmGridControl() = default;

// Converts tenths of a millimetre to pixels; a void, zero or negative value gives nStandard. As
// 254 tenths are one inch, 254 gives 96 and 100 gives 37.8, rounded to 38. A value of 1 gives
// 0.38, which rounds to 0 and is raised to 1, so a set size never vanishes.
long FmGridControl::pixelsOf(const orv::Any& rTenthMM, long nStandard)
{
    // The grid's screen has 96 pixels an inch.
    sal_Int32 n = 0;
    if (!(rTenthMM >>= n) || n <= 0)
        return nStandard;
    return std::max(1L, std::lround(n * 96.0 / 254.0));
}

orv::Reference<container::XIndexAccess> FmGridControl::getColumns() const
{
    return mpPeer ? mpPeer->getColumns() : orv::Reference<container::XIndexAccess>();
}

FmGridHeader* FmGridControl::GetHeaderBar()
{
    // The header is made on first demand and then kept.
    if (!mpHeader)
        mpHeader = imp_CreateHeaderBar();
    return mpHeader.get();
}

std::unique_ptr<FmGridHeader> FmGridControl::imp_CreateHeaderBar()
{
    return std::make_unique<FmGridHeader>(*this, 0);
}

// A column's cursor position comes from the form (the model's parent) by its "DataField".
void FmGridControl::columnsChanged()
{
    const orv::Reference<container::XIndexAccess> xColumns = getColumns();
    orv::Reference<container::XChild> xChild(xColumns, orv::QUERY);
    orv::Reference<qdbc::XColumnLocate> xLocate(
        xChild.is() ? xChild->getParent() : orv::Reference<orv::XInterface>(), orv::QUERY);
    // The cursor is kept by view position, not by model column, and is put back only if that many
    // columns are still shown.
    const sal_uInt16 nCurrent = GetCurColumn();
    RemoveColumns();
    // This list is refilled in step with InsertColumn, so entry n is the model position of view
    // column n. With columns A, B and C and B hidden it becomes {0, 2}. The id and position
    // methods below depend on the two staying aligned.
    maModelPosOfView.clear();
    for (sal_Int32 i = 0; xColumns.is() && i < xColumns->getCount(); ++i)
    {
        const orv::Reference<beans::XPropertySet> xColumn = columnAt(xColumns, i);
        if (!xColumn.is() || isHidden(xColumn))
            continue;
        DbGridColumn aColumn;
        xColumn->getPropertyValue(u"Label") >>= aColumn.Label;
        aColumn.Width = pixelsOf(xColumn->getPropertyValue(u"Width"), DbGridColumn().Width);
        OUString aField;
        xColumn->getPropertyValue(u"DataField") >>= aField;
        try
        {
            // Without a parent that can locate columns, or without a DataField, FieldPos keeps the
            // default of DbGridColumn.
            if (xLocate.is() && !aField.isEmpty())
                aColumn.FieldPos = xLocate->findColumn(aField);
        }
        catch (const qdbc::SQLException&)
        {
            // A column the form does not have shows nothing.
            aColumn.FieldPos = 0;
        }
        orv::Reference<beans::XPropertySet> xField(xColumn->getPropertyValue(u"BoundField"),
                                                   orv::QUERY);
        if (xField.is() && xField->getPropertySetInfo()->hasPropertyByName(u"IsReadOnly"))
            xField->getPropertyValue(u"IsReadOnly") >>= aColumn.ReadOnly;
        InsertColumn(aColumn);
        maModelPosOfView.push_back(sal_uInt16(i));
    }
    if (nCurrent < GetColumnCount())
        GoToColumn(nCurrent);
    Invalidate();
}

// An id is the model position plus one, so it stays the same when other columns are hidden, while
// view positions shift. With {0, 2}, view position 1 gives id 3.
sal_uInt16 FmGridControl::GetColumnIdFromViewPos(sal_uInt16 nViewPos) const
{
    return nViewPos < maModelPosOfView.size() ? sal_uInt16(maModelPosOfView[nViewPos] + 1)
                                              : NO_COLUMN;
}

// The id is checked against the model's count, not the view's, so hidden columns have a position
// here too. Of three columns, id 3 gives position 2 and id 4 gives NO_COLUMN.
sal_uInt16 FmGridControl::GetModelColumnPos(sal_uInt16 nId) const
{
    const orv::Reference<container::XIndexAccess> xColumns = getColumns();
    if (nId == HANDLE_ID || nId == NO_COLUMN || !xColumns.is() || nId > xColumns->getCount())
        return NO_COLUMN;
    return sal_uInt16(nId - 1);
}

// Searches the view list backwards from the id. With {0, 2}, id 3 gives view position 1, and id 2
// belongs to a hidden column and gives NO_COLUMN.
sal_uInt16 FmGridControl::GetViewColumnPos(sal_uInt16 nId) const
{
    auto it = std::find(maModelPosOfView.begin(), maModelPosOfView.end(), sal_uInt16(nId - 1));
    return nId == HANDLE_ID || it == maModelPosOfView.end()
               ? NO_COLUMN
               : sal_uInt16(it - maModelPosOfView.begin());
}

sal_uInt16 FmGridControl::GetColumnIdAtXPosPixel(long nX) const
{
    // The handle is tested first because it has an id of its own but no entry in the view list.
    if (IsHandleAtXPosPixel(nX))
        return HANDLE_ID;
    const sal_uInt16 nViewPos = GetColumnAtXPosPixel(nX);
    return nViewPos == NO_COLUMN ? NO_COLUMN : GetColumnIdFromViewPos(nViewPos);
}

// Writes only the model's property. The view follows when the peer, listening to the column, gets
// the change and calls columnsChanged. A position without a column is ignored.
void FmGridControl::setColumnHidden(sal_uInt16 nModelPos, bool bHidden)
{
    if (auto xColumn = columnAt(getColumns(), nModelPos))
        xColumn->setPropertyValue(u"Hidden", orv::Any(bHidden));
}

std::vector<sal_uInt16> FmGridControl::getHiddenColumns() const
{
    std::vector<sal_uInt16> aHidden;
    const orv::Reference<container::XIndexAccess> xColumns = getColumns();
    for (sal_Int32 i = 0; xColumns.is() && i < xColumns->getCount(); ++i)
        if (isHidden(columnAt(xColumns, i)))
            aHidden.push_back(sal_uInt16(i));
    return aHidden;
}

void FmGridControl::Command(const CommandEvent& rCEvt)
{
    if (rCEvt.GetCommand() != COMMAND_CONTEXTMENU)
    {
        DbGridControl::Command(rCEvt);
        return;
    }
    const Point& rPos = rCEvt.GetMousePosPixel();
    const sal_uInt16 nColId = GetColumnIdAtXPosPixel(rPos.X());
    // A negative row is taken as a click on the header, which has its own menu; other clicks get
    // the row menu.
    if (GetRowAtYPosPixel(rPos.Y()) < 0)
    {
        if (FmGridHeader* pHeader = GetHeaderBar())
            pHeader->ExecuteColumnContextMenu(nColId, rPos);
        return;
    }
    ExecuteRowContextMenu(nColId, rPos);
}

void FmGridControl::ExecuteRowContextMenu(sal_uInt16 nColId, const Point& rPos)
{
    PopupMenu aMenu;
    PreExecuteRowContextMenu(nColId, aMenu);
    if (aMenu.GetItemCount() == 0)
        return;
    const sal_uInt16 nResult = aMenu.Execute(this, rPos);
    PostExecuteRowContextMenu(nColId, aMenu, nResult);
}

void FmGridControl::PreExecuteRowContextMenu(sal_uInt16, PopupMenu& rMenu)
{
    rMenu.InsertItem(SID_FM_DELETEROWS, u"~Delete Rows");
    // Deleting needs both the grid's delete option and at least one selected row; otherwise the
    // entry is shown disabled.
    rMenu.EnableItem(SID_FM_DELETEROWS,
                     (GetOptions() & DBGRID_DELETE) != 0 && GetSelectRowCount() > 0);
}

void FmGridControl::PostExecuteRowContextMenu(sal_uInt16, const PopupMenu&,
                                              sal_uInt16 nExecutionResult)
{
    if (nExecutionResult == SID_FM_DELETEROWS)
        DeleteSelectedRows();
}
