// The index field grid: the current and remembered fields of an index, edited through two
// drop-down cells (the table's field names and the two sort orders).
#include <control/indexfieldscontrol.hxx>

#include <misc/moduledbu.hxx>

#include <guikit/outdevstate.hxx>

namespace dared
{

using rtl::OUString;

namespace
{
constexpr sal_uInt32 STR_ORDER_COLUMN = 19298;
constexpr sal_uInt32 STR_FIELD_COLUMN = 19299;
constexpr sal_uInt32 STR_ASCENDING = 19300;
constexpr sal_uInt32 STR_DESCENDING = 19301;
// Lines between cells, the cursor hidden while a cell edits, no row header.
constexpr BrowserMode INDEX_BROWSER_MODE = BROWSER_COLUMNSELECTION | BROWSER_HLINES |
                                           BROWSER_VLINES | BROWSER_HIDESELECT |
                                           BROWSER_HIDECURSOR | BROWSER_AUTO_VSCROLL;
constexpr long SCROLLBAR_SIZE = 16;

} // namespace

bool sameFields(const IndexFields& rA, const IndexFields& rB)
{
    if (rA.size() != rB.size())
        return false;
    for (size_t i = 0; i < rA.size(); ++i)
        if (rA[i].sFieldName != rB[i].sFieldName || rA[i].bSortAscending != rB[i].bSortAscending)
            return false;
    return true;
}

IndexFieldsControl::IndexFieldsControl(Window* pParent)
    : EditBrowseBox(pParent, qvt::EBBF_ACTIVATE_ON_BUTTONDOWN, WB_TABSTOP | WB_BORDER,
                    INDEX_BROWSER_MODE)
{
    SetHelpId("38971");
}

IndexFieldsControl::~IndexFieldsControl()
{
    DeactivateCell(false);
    delete m_pSortingCell;
    delete m_pFieldNameCell;
}

void IndexFieldsControl::setupColumns(const std::vector<OUString>& rFieldNames)
{
    if (IsEditing())
        DeactivateCell(false);
    RemoveColumns();
    m_sAscendingText = ModuleResString(STR_ASCENDING);
    m_sDescendingText = ModuleResString(STR_DESCENDING);
    const OUString aOrderTitle = ModuleResString(STR_ORDER_COLUMN);
    long nSortWidth = GetTextWidth(aOrderTitle);
    nSortWidth = std::max(nSortWidth, GetTextWidth(m_sAscendingText) + SCROLLBAR_SIZE);
    nSortWidth = std::max(nSortWidth, GetTextWidth(m_sDescendingText) + SCROLLBAR_SIZE);
    nSortWidth += 2 * GetTextWidth(u"0");
    InsertDataColumn(COLUMN_ID_ORDER, aOrderTitle, nSortWidth, TITLE_STDSTYLE, 1);
    const long nFieldWidth =
        std::max(long(40), GetSizePixel().Width() - nSortWidth - SCROLLBAR_SIZE - 8);
    InsertDataColumn(COLUMN_ID_FIELDNAME, ModuleResString(STR_FIELD_COLUMN), nFieldWidth,
                     TITLE_STDSTYLE, 0);

    if (!m_pFieldNameCell)
        m_pFieldNameCell = new qvt::ListBoxControl(&GetDataWindow());
    m_pFieldNameCell->Clear();
    m_pFieldNameCell->InsertEntry(OUString());
    for (const OUString& rName : rFieldNames)
        m_pFieldNameCell->InsertEntry(rName);
    m_pFieldNameCell->SetHelpId("38973");
    if (!m_pSortingCell)
        m_pSortingCell = new qvt::ListBoxControl(&GetDataWindow());
    m_pSortingCell->Clear();
    m_pSortingCell->InsertEntry(m_sAscendingText);
    m_pSortingCell->InsertEntry(m_sDescendingText);
    m_pSortingCell->SetHelpId("38974");
}

void IndexFieldsControl::loadFields(const IndexFields& rFields)
{
    if (IsEditing())
        DeactivateCell(false);
    m_aFields = rFields;
    if (GetRowCount() > 0)
        RowRemoved(0, GetRowCount());
    RowInserted(0, long(m_aFields.size()) + 1);
    GoToRowColumnId(0, COLUMN_ID_FIELDNAME);
}

IndexFields IndexFieldsControl::collectFields() const
{
    IndexFields aFields;
    for (const OIndexColumnEntry& r : m_aFields)
        if (!r.sFieldName.isEmpty())
            aFields.push_back(r);
    return aFields;
}

bool IndexFieldsControl::SeekRow(long nRow)
{
    m_nSeekRow = nRow;
    return true;
}

OUString IndexFieldsControl::GetCellText(long nRow, sal_uInt16 nColId) const
{
    if (!isFieldRow(nRow))
        return OUString();
    const OIndexColumnEntry& rField = m_aFields[size_t(nRow)];
    switch (nColId)
    {
    case COLUMN_ID_FIELDNAME:
        return rField.sFieldName;
    case COLUMN_ID_ORDER:
        if (rField.sFieldName.isEmpty())
            return OUString();
        return rField.bSortAscending ? m_sAscendingText : m_sDescendingText;
    default:
        return OUString();
    }
}

void IndexFieldsControl::PaintCell(OutputDevice& rDev, const Rectangle& rRect,
                                   sal_uInt16 nColId) const
{
    Rectangle aText(rRect);
    aText.Left() += 1;
    rDev.DrawText(aText, GetCellText(m_nSeekRow, nColId),
                  TEXT_DRAW_LEFT | TEXT_DRAW_TOP | TEXT_DRAW_CLIP |
                      (IsEnabled() ? 0 : TEXT_DRAW_DISABLE));
}

qvt::CellController* IndexFieldsControl::GetController(long nRow, sal_uInt16 nColId)
{
    if (!IsEnabled() || !m_pFieldNameCell || !m_pSortingCell)
        return nullptr;
    switch (nColId)
    {
    case COLUMN_ID_FIELDNAME:
        return new qvt::ListBoxCellController(m_pFieldNameCell);
    case COLUMN_ID_ORDER:
        // A row without a field has no sort order to choose.
        if (isFieldRow(nRow) && !m_aFields[size_t(nRow)].sFieldName.isEmpty())
            return new qvt::ListBoxCellController(m_pSortingCell);
        return nullptr;
    default:
        return nullptr;
    }
}

void IndexFieldsControl::InitController(qvt::CellControllerRef& rController, long nRow,
                                        sal_uInt16 nColId)
{
    switch (nColId)
    {
    case COLUMN_ID_FIELDNAME:
        m_pFieldNameCell->SelectEntry(isFieldRow(nRow) ? m_aFields[size_t(nRow)].sFieldName
                                                       : OUString());
        break;
    case COLUMN_ID_ORDER:
        m_pSortingCell->SelectEntryPos(
            isFieldRow(nRow) && !m_aFields[size_t(nRow)].bSortAscending ? 1 : 0);
        break;
    default:
        return;
    }
    if (rController)
        rController->ClearModified();
}

bool IndexFieldsControl::SaveModified()
{
    if (!IsModified())
        return true;
    const long nRow = GetCurRow();
    switch (GetCurColumnId())
    {
    case COLUMN_ID_FIELDNAME:
    {
        const OUString aName = m_pFieldNameCell->GetSelectEntryCount()
                                   ? m_pFieldNameCell->GetSelectEntry()
                                   : OUString();
        if (isFieldRow(nRow))
        {
            OIndexColumnEntry& rField = m_aFields[size_t(nRow)];
            if (rField.sFieldName != aName)
            {
                rField.sFieldName = aName;
                Invalidate();
            }
        }
        else if (!aName.isEmpty())
        {
            m_aFields.push_back(OIndexColumnEntry{aName, true});
            RowInserted(GetRowCount(), 1);
        }
        Invalidate();
        break;
    }
    case COLUMN_ID_ORDER:
        if (isFieldRow(nRow))
            m_aFields[size_t(nRow)].bSortAscending = m_pSortingCell->GetSelectEntryPos() == 0;
        Invalidate();
        break;
    default:
        break;
    }
    if (Controller())
        Controller()->ClearModified();
    return true;
}

void IndexFieldsControl::CellModified()
{
    m_aModifyHdl.Call(this);
    const long nRow = GetCurRow();
    if (GetCurColumnId() == COLUMN_ID_FIELDNAME && nRow >= long(m_aFields.size()) - 1)
    {
        const OUString aName = m_pFieldNameCell->GetSelectEntryCount()
                                   ? m_pFieldNameCell->GetSelectEntry()
                                   : OUString();
        const bool bTrailingRow = nRow == long(m_aFields.size());
        if (bTrailingRow && !aName.isEmpty())
        {
            // The row becomes a field row; the save below gives it the chosen name.
            m_aFields.push_back(OIndexColumnEntry{OUString(), true});
            RowInserted(GetRowCount(), 1);
        }
        else if (!bTrailingRow && aName.isEmpty())
        {
            m_aFields.pop_back();
            RowRemoved(nRow, 1);
            Invalidate();
        }
    }
    SaveModified();
}

bool IndexFieldsControl::IsTabAllowed(bool) const
{
    return false;
}

} // namespace dared
