// The relation key columns: the field-pair grid edits the line list of the relation in place,
// one row per line and one empty row for a new pair, each cell a drop-down of the columns of
// its table; the group around it chooses the two tables.
#include <querydesign/relationcontrol.hxx>

#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>
#include <cppo/exception.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/svapp.hxx>

#include <algorithm>
#include <iterator>

namespace dared
{

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace qdbcx = com::tav::quor::qdbcx;
using rtl::OUString;

namespace
{
// Two fixed columns of drop-down cells, cell-wise travel, no row headers, scrolling as needed.
constexpr BrowserMode RELATION_BROWSER_MODE =
    BROWSER_COLUMNSELECTION | BROWSER_HLINES | BROWSER_VLINES | BROWSER_HIDESELECT |
    BROWSER_HIDECURSOR | BROWSER_AUTO_VSCROLL | BROWSER_AUTO_HSCROLL;
} // namespace

// ---- ORelationControl ----------------------------------------------------------------------

ORelationControl::ORelationControl(OTableListBoxControl* pParent,
                                   const OJoinTableView::OTableWindowMap* pTableMap)
    : EditBrowseBox(pParent, qvt::EBBF_ACTIVATE_ON_BUTTONDOWN | qvt::EBBF_SMART_TAB_TRAVEL,
                    WB_TABSTOP | WB_BORDER, 0),
      m_pTableMap(pTableMap), m_pBoxControl(pParent)
{
}

// Editing is ended first, while the grid is still whole. The pending list is read only after that,
// so it also covers an event posted by this very step.
ORelationControl::~ORelationControl()
{
    DeactivateCell(false);
    // Last, as ending the editing may move the focus and post one: a cell activation posted
    // for this grid must not run once it is gone.
    for (sal_uInt32 nEvent : m_aPendingEvents)
        Application::RemoveUserEvent(nEvent);
}

// Null without data or when the data is of another kind. Callers then leave out the reordering of
// incomplete lines.
ORelationTableConnectionData* ORelationControl::relation() const
{
    return dynamic_cast<ORelationTableConnectionData*>(m_pConnData.get());
}

// The grid keeps the same data object as the caller, not a copy, so edits in the cells show up in
// the dialog at once. The rows are not touched here; initGrid or notifyGridChange fits them to the
// new lines.
void ORelationControl::takeConnectionData(const TTableConnectionData& pData)
{
    m_pConnData = pData;
    if (ORelationTableConnectionData* pRelation = relation())
        pRelation->moveIncompleteLinesToEnd();
}

void ORelationControl::Init()
{
    EditBrowseBox::Init();
}

// Can be called repeatedly, as each layOut of the group ends here. The first call with data
// creates the columns and the list cell, and later calls only rebuild the rows. Without data
// nothing is made, which is the case while the group is being constructed.
void ORelationControl::initGrid()
{
    if (!m_pConnData)
        return;
    const TTableWindowData& pSource = m_pConnData->referencingTableData();
    const TTableWindowData& pDest = m_pConnData->referencedTableData();
    m_xSourceDef = pSource ? pSource->tableObject() : nullptr;
    m_xDestDef = pDest ? pDest->tableObject() : nullptr;
    if (ColCount() == 0)
    {
        InsertDataColumn(SOURCE_COLUMN, pSource ? pSource->windowName() : OUString(), 100,
                         TITLE_STDSTYLE);
        InsertDataColumn(DEST_COLUMN, pDest ? pDest->windowName() : OUString(), 100,
                         TITLE_STDSTYLE);
        m_pListCell = new qvt::ListBoxControl(&GetDataWindow());
        SetMode(RELATION_BROWSER_MODE);
        Resize();
    }
    else
        RowRemoved(0, GetRowCount());
    // One row per line and one empty row for a new pair: 2 lines give 3 rows, and no lines give 1.
    RowInserted(0, long(m_pConnData->lineDataList().size()) + 1);
}

// Points the grid at another pair of tables. If the view already joins them and the current data
// has lines, that join's data is copied in; otherwise the lines stay but lose their field names,
// since those belonged to the old tables. With a window or the data missing, only a repaint
// happens.
void ORelationControl::useTableWindows(const OTableWindow* pSource, const OTableWindow* pDest)
{
    // The open cell lists columns of the old tables, so it is closed before the tables change and
    // opened again at row 0 afterwards, when its list is filled anew.
    const bool bWasEditing = IsEditing();
    if (bWasEditing)
        DeactivateCell();
    if (pSource && pDest && m_pConnData)
    {
        m_xSourceDef = pSource->tableObject();
        SetColumnTitle(SOURCE_COLUMN, pSource->displayName());
        m_xDestDef = pDest->tableObject();
        SetColumnTitle(DEST_COLUMN, pDest->displayName());
        const OTableConnection* pConnection =
            pSource->joinView()->findConnection(pSource, pDest, false);
        if (pConnection && !m_pConnData->lineDataList().empty())
        {
            // Copied into the existing object rather than replacing the pointer, because the
            // dialog holds the same object.
            m_pConnData->copyConnectionData(*pConnection->connectionData());
            m_pBoxControl->hostInterface()->onConnectionDataChanged();
        }
        else
        {
            for (const OConnectionLineDataRef& pLine : m_pConnData->lineDataList())
                pLine->clearFieldNames();
            m_pConnData->setReferencingTableData(pSource->windowData());
            m_pConnData->setReferencedTableData(pDest->windowData());
        }
        if (ORelationTableConnectionData* pRelation = relation())
            pRelation->moveIncompleteLinesToEnd();
    }
    Invalidate();
    if (bWasEditing)
    {
        GoToRow(0);
        ActivateCell();
    }
}

// Splits the width evenly between the two columns: 301 pixels give 150 each. Before initGrid has
// inserted both columns there is nothing to size.
void ORelationControl::Resize()
{
    EditBrowseBox::Resize();
    if (ColCount() < 2)
        return;
    const long nHalf = GetOutputSizePixel().Width() / 2;
    SetColumnWidth(SOURCE_COLUMN, nHalf);
    SetColumnWidth(DEST_COLUMN, nHalf);
}

// The id is remembered until the event runs, so that the destructor can withdraw what is still
// waiting.
void ORelationControl::postUserEvent(const Link& rLink)
{
    m_aPendingEvents.push_back(Application::PostUserEvent(rLink));
}

// Losing the focus counts only when it leaves the grid and its children; moving into the cell's
// list box must not close the cell being edited. Gaining it opens the current cell.
long ORelationControl::PreNotify(NotifyEvent& rNEvt)
{
    // The edit state changes after the focus notification, never inside it.
    if (rNEvt.GetType() == EVENT_LOSEFOCUS && !HasChildPathFocus())
        postUserEvent(LINK(this, ORelationControl, AsynchDeactivate));
    else if (rNEvt.GetType() == EVENT_GETFOCUS)
        postUserEvent(LINK(this, ORelationControl, AsynchActivate));
    return EditBrowseBox::PreNotify(rNEvt);
}

// Posted events run in the order they were posted, so the one now running is the first in the
// list. Its id is dropped before anything else, as activating the cell may move the focus and post
// a new event.
IMPL_LINK_NOARG(ORelationControl, AsynchActivate)
{
    m_aPendingEvents.erase(m_aPendingEvents.begin());
    ActivateCell();
    return 0;
}

IMPL_LINK_NOARG(ORelationControl, AsynchDeactivate)
{
    m_aPendingEvents.erase(m_aPendingEvents.begin());
    DeactivateCell();
    return 0;
}

// Only remembers the row for the PaintCell calls that follow. Every row is accepted, also the
// empty one for a new pair, for which GetCellText returns an empty text.
bool ORelationControl::SeekRow(long nRow)
{
    m_nDataPos = nRow;
    return true;
}

// The range check is what makes rows beyond the lines show empty. The grid can have several of
// them when the lines were cleared, because notifyGridChange adds rows but does not remove any.
OUString ORelationControl::GetCellText(long nRow, sal_uInt16 nColId) const
{
    if (!m_pConnData || nRow < 0 || nRow >= long(m_pConnData->lineDataList().size()))
        return OUString();
    const OConnectionLineDataRef& pLine = m_pConnData->lineDataList()[nRow];
    switch (nColId)
    {
    case SOURCE_COLUMN:
        return pLine->sourceFieldName();
    case DEST_COLUMN:
        return pLine->destinationFieldName();
    default:
        return OUString();
    }
}

void ORelationControl::PaintCell(OutputDevice& rDev, const Rectangle& rRect,
                                 sal_uInt16 nColId) const
{
    rDev.DrawText(rRect, GetCellText(m_nDataPos, nColId),
                  TEXT_DRAW_LEFT | TEXT_DRAW_TOP | TEXT_DRAW_CLIP);
}

// Saved on each change rather than on leaving the cell. The save must come before the
// notification, which counts the lines to decide on validity and on a further empty row.
void ORelationControl::CellModified()
{
    EditBrowseBox::CellModified();
    SaveModified();
    m_pBoxControl->notifyGridChange();
}

// Writes the choice in the open cell to the side of the line that the current column stands for.
// The other side is left alone, so a new pair is half filled until its second cell is chosen.
bool ORelationControl::SaveModified()
{
    const long nRow = GetCurRow();
    // A cell that is not being edited holds no choice: saving it would blank the field.
    if (nRow == BROWSER_ENDOFSELECTION || !m_pConnData || !m_pListCell || !IsEditing())
        return true;
    const OUString aText = m_pListCell->GetSelectEntry();
    OConnectionLineDataVec& rLines = m_pConnData->lineDataList();
    // Typing in the empty row creates its line. With 2 lines and the cursor in row 2, a third line
    // is appended and back() is the one to fill.
    if (nRow >= long(rLines.size()))
        rLines.push_back(std::make_shared<OConnectionLineData>());
    // A row further down than the first free one also appends just one line, so rLines[nRow] could
    // be out of range; back() is the line that was added.
    const OConnectionLineDataRef& pLine =
        nRow >= long(rLines.size()) - 1 ? rLines.back() : rLines[nRow];
    switch (GetCurColumnId())
    {
    case SOURCE_COLUMN:
        pLine->setSourceFieldName(aText);
        break;
    case DEST_COLUMN:
        pLine->setDestinationFieldName(aText);
        break;
    default:
        break;
    }
    return true;
}

// The two columns share one list cell, which InitController refills for each cell that is opened.
// Before initGrid has made it there is no controller, and so no editing.
qvt::CellController* ORelationControl::GetController(long, sal_uInt16)
{
    return m_pListCell ? new qvt::ListBoxCellController(m_pListCell) : nullptr;
}

// Fills the shared list with the columns of the table on this side and selects the stored name. A
// side without a table, or any other column id, leaves early.
void ORelationControl::InitController(qvt::CellControllerRef&, long nRow, sal_uInt16 nColId)
{
    orv::Reference<beans::XPropertySet> xDef;
    const char* pHelpId = nullptr;
    switch (nColId)
    {
    case SOURCE_COLUMN:
        xDef = m_xSourceDef;
        pHelpId = "38922";
        break;
    case DEST_COLUMN:
        xDef = m_xDestDef;
        pHelpId = "38923";
        break;
    default:
        return;
    }
    if (!xDef.is() || !m_pListCell)
        return;
    m_pListCell->Clear();
    try
    {
        orv::Reference<qdbcx::XColumnsSupplier> xSupplier(xDef, orv::QUERY);
        orv::Reference<com::tav::quor::container::XNameAccess> xColumns =
            xSupplier.is() ? xSupplier->getColumns() : nullptr;
        if (xColumns.is())
            for (const OUString& rName : xColumns->getElementNames())
                m_pListCell->InsertEntry(rName);
        // The empty entry comes first and lets a field be cleared again. It also gives the empty
        // text of the new row something to match.
        m_pListCell->InsertEntry(OUString(), 0);
    }
    catch (const orv::Exception&)
    {
        // A table whose columns cannot be read offers what was read so far.
        cppo::logDroppedException();
    }
    const OUString aText = GetCellText(nRow, nColId);
    m_pListCell->SelectEntry(aText);
    // The selected text is compared as well as the count, so a selection that does not match the
    // stored name exactly does not pass for it.
    if (m_pListCell->GetSelectEntryCount() == 0 || m_pListCell->GetSelectEntry() != aText)
    {
        // A stored name that is no column of the table is still shown.
        m_pListCell->InsertEntry(aText);
        m_pListCell->SelectEntry(aText);
    }
    m_pListCell->SetHelpId(pHelpId);
}

// Refuses the tab at the two outer corners, forward from the right cell of the last row and
// backward from the left cell of the first, where there is no further cell to go to. Elsewhere the
// base decides.
bool ORelationControl::IsTabAllowed(bool bForward) const
{
    const long nRow = GetCurRow();
    const sal_uInt16 nCol = GetCurColumnId();
    if (bForward && nCol == DEST_COLUMN && nRow == GetRowCount() - 1)
        return false;
    if (!bForward && nCol == SOURCE_COLUMN && nRow == 0)
        return false;
    return EditBrowseBox::IsTabAllowed(bForward);
}

// ---- OTableListBoxControl ------------------------------------------------------------------

namespace
{
// Where the group's windows lie, in application-font units (the dialogs' layout).
constexpr long GROUP_MARGIN = 6;
// These tops and heights are in font units and pass through LogicToPixel in layOut, so the group
// scales with the dialog font.
constexpr long LIST_TOP = 14;
constexpr long LIST_HEIGHT = 12;
constexpr long FIELDS_LINE_TOP = 32;
constexpr long LINE_HEIGHT = 8;
constexpr long GRID_LEFT = 12;
constexpr long GRID_TOP = 43;
} // namespace

// The constructor only builds and places the windows. The caller still has to hand over the data,
// fill the table lists with fixTables or offerAllTables, and call layOut again so that the grid
// gets its columns.
OTableListBoxControl::OTableListBoxControl(Window* pParent,
                                           const OJoinTableView::OTableWindowMap* pTableMap,
                                           IRelationControlInterface* pParentDialog)
    : Window(pParent, 0), m_pTablesLine(new FixedLine(this)),
      m_pLeftTable(new ListBox(this, WB_TABSTOP | WB_BORDER | WB_DROPDOWN)),
      m_pRightTable(new ListBox(this, WB_TABSTOP | WB_BORDER | WB_DROPDOWN)),
      m_pFieldsLine(new FixedLine(this)), m_pRC_Tables(new ORelationControl(this, pTableMap)),
      m_pTableMap(pTableMap), m_pParentDialog(pParentDialog)
{
    m_pTablesLine->SetId(FL_INVOLVED_TABLES);
    m_pLeftTable->SetId(LB_LEFT_TABLE);
    m_pRightTable->SetId(LB_RIGHT_TABLE);
    m_pFieldsLine->SetId(FL_INVOLVED_FIELDS);
    m_pRC_Tables->SetHelpId("38924");
    m_pRC_Tables->Init();
    // Puts the grid behind the right list in the window order, which the tab key follows: left
    // table, right table, then the field pairs.
    m_pRC_Tables->SetZOrder(m_pRightTable, WINDOW_ZORDER_BEHIND);
    for (Window* pChild :
         {static_cast<Window*>(m_pTablesLine), static_cast<Window*>(m_pLeftTable),
          static_cast<Window*>(m_pRightTable), static_cast<Window*>(m_pFieldsLine)})
        pChild->Show();
    layOut();
    // Attached last, so that nothing done while building can reach tableChoiceChanged.
    m_pLeftTable->SetSelectHdl(LINK(this, OTableListBoxControl, OnTableChanged));
    m_pRightTable->SetSelectHdl(LINK(this, OTableListBoxControl, OnTableChanged));
}

OTableListBoxControl::~OTableListBoxControl()
{
    // A posted deactivation would otherwise call back into a group that no longer exists.
    if (m_nGridEvent)
        Application::RemoveUserEvent(m_nGridEvent);
}

void OTableListBoxControl::takeConnectionData(const TTableConnectionData& pData)
{
    m_pRC_Tables->takeConnectionData(pData);
}

// For a join whose tables are settled: each list gets its one table, shows it and is disabled. The
// grid is not told, as the data already names these tables.
void OTableListBoxControl::fixTables(const TTableConnectionData& pData)
{
    const std::pair<ListBox*, TTableWindowData> aSides[] = {
        {m_pLeftTable, pData->referencingTableData()},
        {m_pRightTable, pData->referencedTableData()}};
    for (const auto& [pListBox, pTable] : aSides)
    {
        if (pTable)
            pListBox->InsertEntry(pTable->windowName());
        pListBox->SelectEntryPos(0);
        pListBox->Disable();
    }
}

// For a new join: the first two windows of the map become the left and right side, and the grid is
// pointed at them. m_strCurrentLeft and m_strCurrentRight remember the choice, since after a
// change the list box no longer knows which table it gave up.
void OTableListBoxControl::offerAllTables()
{
    const OTableWindow* pInitialLeft = nullptr;
    const OTableWindow* pInitialRight = nullptr;
    for (const auto& [rName, pWindow] : *m_pTableMap)
    {
        m_pLeftTable->InsertEntry(rName);
        m_pRightTable->InsertEntry(rName);
        if (!pInitialLeft)
        {
            pInitialLeft = pWindow;
            m_strCurrentLeft = rName;
        }
        else if (!pInitialRight)
        {
            pInitialRight = pWindow;
            m_strCurrentRight = rName;
        }
    }
    // With fewer than two windows one side is null, and the grid then keeps the tables it has.
    m_pRC_Tables->useTableWindows(pInitialLeft, pInitialRight);
    // With two tables each side lists both (choosing one swaps the sides); with more, the
    // table of one side is not offered on the other.
    if (m_pTableMap->size() > 2)
    {
        // With tables A, B and C the left list keeps A and C, and the right one B and C, so the
        // same table cannot be chosen on both sides.
        m_pLeftTable->RemoveEntry(m_strCurrentRight);
        m_pRightTable->RemoveEntry(m_strCurrentLeft);
    }
    m_pLeftTable->SelectEntry(m_strCurrentLeft);
    m_pRightTable->SelectEntry(m_strCurrentRight);
    m_pLeftTable->GrabFocus();
}

IMPL_LINK(OTableListBoxControl, OnTableChanged, ListBox*, pListBox)
{
    tableChoiceChanged(pListBox);
    return 0;
}

// Brings both lists in line with the new choice, then points the grid at the resulting pair.
// notifyGridChange comes last, because useTableWindows may have copied in more lines than there
// are rows.
void OTableListBoxControl::tableChoiceChanged(ListBox* pListBox)
{
    const OUString aSelected = pListBox->GetSelectEntry();
    const OTableWindow* pLeft = nullptr;
    const OTableWindow* pRight = nullptr;
    if (m_pTableMap->size() == 2)
    {
        ListBox* pOther = pListBox == m_pLeftTable ? m_pRightTable : m_pLeftTable;
        // Both lists hold the same two tables in the same order, so 1 minus the position is the
        // other table. With A left and B right, choosing B on the left moves the right list from
        // position 1 to 0, which is A.
        pOther->SelectEntryPos(sal_uInt16(1 - pOther->GetSelectEntryPos()));
        const OTableWindow* pFirst = m_pTableMap->begin()->second;
        const OTableWindow* pSecond = std::next(m_pTableMap->begin())->second;
        if (m_pLeftTable->GetSelectEntry() == pFirst->displayName())
        {
            pLeft = pFirst;
            pRight = pSecond;
        }
        else
        {
            pLeft = pSecond;
            pRight = pFirst;
        }
    }
    else
    {
        auto aFind = m_pTableMap->find(aSelected);
        const OTableWindow* pFound = aFind == m_pTableMap->end() ? nullptr : aFind->second;
        auto windowOf = [this](const OUString& rName) -> const OTableWindow*
        {
            auto aWindow = m_pTableMap->find(rName);
            return aWindow == m_pTableMap->end() ? nullptr : aWindow->second;
        };
        if (pListBox == m_pLeftTable)
        {
            // The table the left side gave up is offered on the right again.
            m_pRightTable->InsertEntry(m_strCurrentLeft);
            // The chosen table is no longer offered on the right. With A left, B right and C free,
            // choosing C on the left turns the right list from B, C into B, A, and B stays
            // selected there.
            m_pRightTable->RemoveEntry(aSelected);
            m_strCurrentLeft = aSelected;
            pLeft = pFound;
            pRight = windowOf(m_pRightTable->GetSelectEntry());
            m_pLeftTable->GrabFocus();
        }
        else
        {
            // The same exchange in the other direction, with the table the right side gave up. The
            // remembered name must be used before it is overwritten below.
            m_pLeftTable->InsertEntry(m_strCurrentRight);
            m_pLeftTable->RemoveEntry(aSelected);
            m_strCurrentRight = aSelected;
            pRight = pFound;
            pLeft = windowOf(m_pLeftTable->GetSelectEntry());
        }
    }
    // Returns the focus to the list the person used, after the exchange above.
    pListBox->GrabFocus();
    m_pRC_Tables->useTableWindows(pLeft, pRight);
    notifyGridChange();
}

// To be called after every change to the lines. It reports validity to the dialog and makes sure
// an empty row follows the last line. Without data it does nothing.
void OTableListBoxControl::notifyGridChange()
{
    const TTableConnectionData& pData = m_pRC_Tables->connectionData();
    if (!pData)
        return;
    const long nLines = long(pData->lineDataList().size());
    m_pParentDialog->reportValidity(nLines > 0);
    if (nLines >= m_pRC_Tables->GetRowCount())
    {
        m_pRC_Tables->DeactivateCell();
        // Adds what is missing up to one row more than there are lines: 3 lines in 3 rows add 1,
        // and 5 lines in 2 rows add 4. The cell is closed around this, so that the row count does
        // not change under an open editor.
        m_pRC_Tables->RowInserted(m_pRC_Tables->GetRowCount(),
                                  nLines - m_pRC_Tables->GetRowCount() + 1);
        m_pRC_Tables->ActivateCell();
    }
}

// Places the lists, the heading lines and the grid for the current size, and ends with initGrid,
// which rebuilds the rows from the data. A separator, if given, goes between the table lists and
// the field pairs and pushes the latter down.
void OTableListBoxControl::layOut(Window* pSeparator)
{
    const MapMode aAppFont(MAP_APPFONT);
    auto pixel = [&](long nX, long nY) { return LogicToPixel(Size(nX, nY), aAppFont); };
    const Size aSize = GetOutputSizePixel();
    const long nGap = pixel(0, GROUP_MARGIN).Height();
    const Size aMargin = pixel(GROUP_MARGIN, GROUP_MARGIN);
    const Size aList = pixel(0, LIST_HEIGHT);
    const long nLine = pixel(0, LINE_HEIGHT).Height();
    // Three margins, left, middle and right, and two equal lists: a width of 400 with margins of
    // 10 gives 185 each, the right list starting at 205 and ending at 390. The lower bound of 0
    // covers a group that is still too small or has no size yet.
    const long nListWidth = std::max(0L, (aSize.Width() - 3 * aMargin.Width()) / 2);
    m_pTablesLine->SetPosSizePixel(Point(aMargin.Width(), 0),
                                   Size(std::max(0L, aSize.Width() - 2 * aMargin.Width()), nLine));
    const long nListTop = pixel(0, LIST_TOP).Height();
    m_pLeftTable->SetPosSizePixel(Point(aMargin.Width(), nListTop),
                                  Size(nListWidth, aList.Height()));
    m_pRightTable->SetPosSizePixel(Point(2 * aMargin.Width() + nListWidth, nListTop),
                                   Size(nListWidth, aList.Height()));
    m_pFieldsLine->SetPosSizePixel(Point(aMargin.Width(), pixel(0, FIELDS_LINE_TOP).Height()),
                                   m_pTablesLine->GetSizePixel());

    Point aGridPos(pixel(GRID_LEFT, GRID_TOP).Width(), pixel(GRID_LEFT, GRID_TOP).Height());
    if (pSeparator)
    {
        // The separator takes its place in the window order between the right list and the grid,
        // so that tab travel follows the order on the screen.
        pSeparator->SetZOrder(m_pRightTable, WINDOW_ZORDER_BEHIND);
        m_pRC_Tables->SetZOrder(pSeparator, WINDOW_ZORDER_BEHIND);
        pSeparator->SetPosPixel(Point(0, m_pFieldsLine->GetPosPixel().Y()));
        const long nSeparatorBottom =
            pSeparator->GetPosPixel().Y() + pSeparator->GetSizePixel().Height();
        // The fields heading moves to the lower edge of the separator, and the grid starts one gap
        // below the heading. With the separator ending at 90, a heading 13 high and a gap of 10,
        // the grid begins at 113.
        m_pFieldsLine->SetPosPixel(Point(m_pFieldsLine->GetPosPixel().X(), nSeparatorBottom));
        aGridPos.Y() = nSeparatorBottom + nGap + m_pFieldsLine->GetSizePixel().Height();
    }
    // The 24 units are the left inset GRID_LEFT taken on both sides. The height is what remains
    // below the grid's top, less one gap.
    const Size aGridSize(std::max(0L, aSize.Width() - pixel(24, 0).Width()),
                         std::max(0L, aSize.Height() - aGridPos.Y() - nGap));
    m_pRC_Tables->SetPosSizePixel(aGridPos, aGridSize);
    m_pRC_Tables->Show();
    m_pRC_Tables->initGrid();
}

// Writes the cell still being edited before the lines are reordered. The other way round, the
// current row could point at a different line by the time its text is saved.
bool OTableListBoxControl::saveGrid()
{
    const bool bResult = m_pRC_Tables->SaveModified();
    if (auto* pRelation =
            dynamic_cast<ORelationTableConnectionData*>(m_pRC_Tables->connectionData().get()))
        pRelation->moveIncompleteLinesToEnd();
    return bResult;
}

IMPL_LINK_NOARG(OTableListBoxControl, AsynchDeactivateGrid)
{
    // The event has run, so its id must not be removed later by enableGrid or the destructor.
    m_nGridEvent = 0;
    m_pRC_Tables->DeactivateCell();
    return 0;
}

// Closing the open cell is posted instead of done at once, so it happens after the handler that
// disabled the grid has returned.
void OTableListBoxControl::enableGrid(bool bEnable)
{
    if (!bEnable)
    {
        // Replaces a deactivation that is still waiting, so at most one is pending and
        // m_nGridEvent is enough to withdraw it. The dialog can disable the grid twice during one
        // change of kind.
        if (m_nGridEvent)
            Application::RemoveUserEvent(m_nGridEvent);
        m_nGridEvent =
            Application::PostUserEvent(LINK(this, OTableListBoxControl, AsynchDeactivateGrid));
    }
    m_pRC_Tables->Enable(bEnable);
}

} // namespace dared
