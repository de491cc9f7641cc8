// The selection grid of the query design: its rows, columns, cell editing and undo actions.
#include <querydesign/selectionbrowsebox.hxx>

#include <querydesign/jointableview.hxx>
#include <querydesign/querycontroller.hxx>
#include <querydesign/querytableview.hxx>
#include <misc/moduledbu.hxx>
#include <misc/windowtools.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <cppo/exception.hxx>
#include <dbcommon/sqlnode.hxx>
#include <guikit/accessible.hxx>
#include <guikit/menu.hxx>
#include <guikit/msgbox.hxx>
#include <uitools/undo.hxx>

namespace dared
{

namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace qdbc = com::tav::quor::qdbc;
using rtl::OUString;

namespace
{
constexpr long HANDLE_WIDTH = 70;
constexpr long FIELD_WIDTH = 100;
constexpr BrowserMode GRID_MODE =
    BROWSER_COLUMNSELECTION | BROWSER_HLINES | BROWSER_VLINES | BROWSER_AUTO_HSCROLL;
// The aggregates offered when the database speaks the core SQL grammar.
constexpr const char16_t* AGGREGATES[] = {u"AVG",        u"COUNT",       u"MAX",         u"MIN",
                                          u"SUM",        u"EVERY",       u"ANY",         u"SOME",
                                          u"STDDEV_POP", u"STDDEV_SAMP", u"VAR_SAMP",    u"VAR_POP",
                                          u"COLLECT",    u"FUSION",      u"INTERSECTION"};

std::vector<OUString> browseTokens(const OUString& rText)
{
    std::vector<OUString> aTokens;
    sal_Int32 nIndex = 0;
    do
        aTokens.push_back(rText.getToken(0, ';', nIndex));
    while (nIndex >= 0);
    return aTokens;
}

// A single word of letters, digits and underscores that starts with a letter.
bool isBareWord(const OUString& rText)
{
    const auto letter = [](sal_Unicode c)
    { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (rText.isEmpty() || !letter(rText[0]))
        return false;
    for (sal_Int32 i = 1; i < rText.getLength(); ++i)
        if (!letter(rText[i]) && !(rText[i] >= '0' && rText[i] <= '9') && rText[i] != '_')
            return false;
    return true;
}

bool isWildcardField(const OUString& rText)
{
    if (rText.isEmpty() || rText.startsWith(u"*"))
        return true;
    const sal_Int32 nDot = rText.lastIndexOf('.');
    return nDot >= 0 && rText.copy(nDot + 1).startsWith(u"*");
}
} // namespace

OSelectionBrowseBox::OSelectionBrowseBox(Window* pParent, OQueryController& rController)
    : EditBrowseBox(pParent, qvt::EBBF_ACTIVATE_ON_BUTTONDOWN | qvt::EBBF_SMART_TAB_TRAVEL,
                    WB_BORDER | WB_TABSTOP, GRID_MODE),
      DropTargetHelper(this), m_rController(rController), m_aVisibleRows(BROW_INITIAL_ROWS, true)
{
    m_aVisibleRows[BROW_FUNCTION_ROW] = false;
    m_aSortNames = browseTokens(ModuleResString(STR_QUERY_SORTTEXT));
    m_aRowTitles = browseTokens(ModuleResString(STR_QUERY_ROW_TITLES));
    const std::vector<OUString> aEnds = browseTokens(ModuleResString(STR_QUERY_FUNCTIONS));
    m_aFunctions = {aEnds.front(), aEnds.back()};

    Window* pData = &GetDataWindow();
    m_pTextCell = new Edit(pData, WB_BORDER);
    m_pFieldCell = new ComboBox(pData, WB_BORDER);
    m_pVisibleCell = new qvt::CheckBoxControl(pData);
    m_pVisibleCell->EnableTriState(false);
    m_pFunctionCell = new qvt::ListBoxControl(pData);
    m_pTableCell = new qvt::ListBoxControl(pData);
    m_pOrderCell = new qvt::ListBoxControl(pData);
    for (const OUString& rName : m_aSortNames)
        m_pOrderCell->InsertEntry(rName);
    for (Window* p : std::initializer_list<Window*>{m_pTextCell, m_pFieldCell, m_pVisibleCell,
                                                    m_pFunctionCell, m_pTableCell, m_pOrderCell})
        p->Hide();
    EnableColumnMoving(true);
}

OSelectionBrowseBox::~OSelectionBrowseBox()
{
    DeactivateCell(false);
    delete m_pTextCell;
    delete m_pFieldCell;
    delete m_pVisibleCell;
    delete m_pFunctionCell;
    delete m_pTableCell;
    delete m_pOrderCell;
}

void OSelectionBrowseBox::initializeFunctions()
{
    const std::vector<OUString> aEnds = browseTokens(ModuleResString(STR_QUERY_FUNCTIONS));
    m_aFunctions = {aEnds.front()};
    const orv::Reference<qdbc::XDatabaseMetaData> xMeta = m_rController.getMetaData();
    bool bCore = false;
    try
    {
        if (xMeta.is())
        {
            bCore = xMeta->supportsCoreSQLGrammar();
            m_bOrderByUnrelated = xMeta->supportsOrderByUnrelated();
            m_bGroupByUnrelated = xMeta->supportsGroupByUnrelated();
            m_nMaxColumns = xMeta->getMaxColumnsInSelect();
        }
    }
    catch (const qdbc::SQLException&)
    {
        // What the metadata cannot tell counts as not supported.
        cppo::logDroppedException();
    }
    for (size_t i = 0; i < std::size(AGGREGATES); ++i)
        if (bCore || i == 1) // COUNT is core of every grammar
            m_aFunctions.push_back(OUString(AGGREGATES[i]));
    m_aFunctions.push_back(aEnds.back());
    Init();
}

void OSelectionBrowseBox::Init()
{
    EditBrowseBox::Init();
    m_nVisibleCount = 0;
    for (size_t i = 0; i < m_aVisibleRows.size(); ++i)
        m_nVisibleCount += m_aVisibleRows[i] ? 1 : 0;
    if (GetRowCount() < m_nVisibleCount)
        RowInserted(GetRowCount(), m_nVisibleCount - GetRowCount(), false);
    else if (GetRowCount() > m_nVisibleCount)
        RowRemoved(m_nVisibleCount, GetRowCount() - m_nVisibleCount, false);
    rebuildColumns();
}

// ---- rows -----------------------------------------------------------------------------------

sal_uInt16 OSelectionBrowseBox::rowIdAt(long nDisplayRow) const
{
    long nShown = -1;
    for (size_t i = 0; i < m_aVisibleRows.size(); ++i)
        if (m_aVisibleRows[i] && ++nShown == nDisplayRow)
            return sal_uInt16(i);
    return sal_uInt16(m_aVisibleRows.size());
}

long OSelectionBrowseBox::displayRowOf(sal_uInt16 nRowId) const
{
    long n = 0;
    for (size_t i = 0; i < nRowId && i < m_aVisibleRows.size(); ++i)
        n += m_aVisibleRows[i] ? 1 : 0;
    return n;
}

bool OSelectionBrowseBox::isRowShown(sal_uInt16 nRowId) const
{
    return nRowId < m_aVisibleRows.size() && m_aVisibleRows[nRowId];
}

void OSelectionBrowseBox::toggleRowShown(sal_uInt16 nRowId, bool bShow)
{
    if (nRowId >= m_aVisibleRows.size() || m_aVisibleRows[nRowId] == bShow)
        return;
    const bool bWasEditing = IsEditing();
    if (bWasEditing)
        DeactivateCell();
    m_aVisibleRows[nRowId] = bShow;
    const long nDisplay = displayRowOf(nRowId);
    if (bShow)
    {
        RowInserted(nDisplay, 1, true);
        ++m_nVisibleCount;
    }
    else
    {
        RowRemoved(nDisplay, 1, true);
        --m_nVisibleCount;
    }
    Invalidate();
    if (bWasEditing && GetCurRow() >= 0)
        ActivateCell();
}

long OSelectionBrowseBox::preferredHeight() const
{
    const long nRows = m_nVisibleCount ? m_nVisibleCount : 15;
    return TITLE_HEIGHT + nRows * ROW_HEIGHT + 40;
}

sal_Int32 OSelectionBrowseBox::hiddenRowMask() const
{
    sal_Int32 nMask = 0;
    for (sal_uInt16 i = 0; i < BROW_INITIAL_ROWS; ++i)
        if (!m_aVisibleRows[i])
            nMask |= sal_Int32(1) << i;
    return nMask;
}

void OSelectionBrowseBox::setHiddenRowMask(sal_Int32 nMask)
{
    for (sal_uInt16 i = 0; i < BROW_INITIAL_ROWS; ++i)
        m_aVisibleRows[i] = (nMask & (sal_Int32(1) << i)) == 0;
}

// ---- columns --------------------------------------------------------------------------------

void OSelectionBrowseBox::resetColumns()
{
    DeactivateCell(false);
    m_rController.clearFieldDescriptions();
    RemoveColumns();
    InsertDataColumn(HANDLE_ID, OUString(), HANDLE_WIDTH);
    FreezeColumn(HANDLE_ID);
}

void OSelectionBrowseBox::appendEmptyColumns(sal_uInt16 nCount)
{
    OTableFields& rFields = m_rController.fieldDescriptions();
    for (sal_uInt16 i = 0; i < nCount; ++i)
    {
        const sal_uInt16 nId = sal_uInt16(ColCount());
        InsertDataColumn(nId, OUString(), FIELD_WIDTH);
        if (rFields.size() < nId)
        {
            OTableFieldDescRef pEmpty = new OTableFieldDesc;
            pEmpty->setColumnId(nId);
            rFields.push_back(pEmpty);
        }
    }
}

void OSelectionBrowseBox::padColumns()
{
    const sal_uInt16 nFields = sal_uInt16(ColCount() - 1);
    if (nFields < FREE_COLUMNS)
        appendEmptyColumns(sal_uInt16(FREE_COLUMNS - nFields));
}

void OSelectionBrowseBox::rebuildColumns()
{
    DeactivateCell(false);
    RemoveColumns();
    InsertDataColumn(HANDLE_ID, OUString(), HANDLE_WIDTH);
    FreezeColumn(HANDLE_ID);
    OTableFields& rFields = m_rController.fieldDescriptions();
    for (size_t i = 0; i < rFields.size(); ++i)
    {
        if (!rFields[i].is())
            rFields[i] = new OTableFieldDesc;
        const sal_uInt16 nId = sal_uInt16(i + 1);
        rFields[i]->setColumnId(nId);
        const long nWidth = rFields[i]->getColWidth() > 0 ? rFields[i]->getColWidth() : FIELD_WIDTH;
        InsertDataColumn(nId, OUString(), nWidth);
    }
    padColumns();
    ensureFreeColumn();
    Invalidate();
}

OTableFieldDescRef OSelectionBrowseBox::fieldAt(sal_uInt16 nIndex)
{
    OTableFields& rFields = m_rController.fieldDescriptions();
    if (nIndex >= rFields.size())
        return {};
    if (!rFields[nIndex].is())
    {
        rFields[nIndex] = new OTableFieldDesc;
        rFields[nIndex]->setColumnId(sal_uInt16(nIndex + 1));
    }
    return rFields[nIndex];
}

sal_uInt16 OSelectionBrowseBox::usedFieldCount() const
{
    sal_uInt16 n = 0;
    for (const OTableFieldDescRef& p : m_rController.fieldDescriptions())
        n += p.is() && !p->isEmpty() ? 1 : 0;
    return n;
}

sal_uInt16 OSelectionBrowseBox::ensureFreeColumn()
{
    OTableFields& rFields = m_rController.fieldDescriptions();
    for (size_t i = 0; i < rFields.size(); ++i)
        if (!rFields[i].is() || rFields[i]->isEmpty())
            return sal_uInt16(i);
    const sal_uInt16 nFirst = sal_uInt16(rFields.size());
    appendEmptyColumns(FREE_COLUMNS);
    return nFirst;
}

sal_uInt16 OSelectionBrowseBox::positionOfColumnId(sal_uInt16 nColId) const
{
    return nColId == HANDLE_ID ? 0 : nColId;
}

void OSelectionBrowseBox::placeField(const OTableFieldDescRef& rField, sal_uInt16 nPosition)
{
    OTableFields& rFields = m_rController.fieldDescriptions();
    DeactivateCell(false);
    size_t nIndex =
        nPosition == APPEND_POS || nPosition == 0 ? ensureFreeColumn() : size_t(nPosition - 1);
    nIndex = std::min(nIndex, rFields.size());
    if (nIndex < rFields.size() && rFields[nIndex].is() && rFields[nIndex]->isEmpty())
        rFields[nIndex] = rField;
    else
    {
        rFields.insert(rFields.begin() + long(nIndex), rField);
        // The field moved the others right: an empty one at the end makes room.
        auto itEmpty = std::find_if(rFields.rbegin(), rFields.rend(),
                                    [](const OTableFieldDescRef& p) { return p->isEmpty(); });
        if (itEmpty != rFields.rend())
            rFields.erase(std::next(itEmpty).base());
        else
            InsertDataColumn(sal_uInt16(ColCount()), OUString(), FIELD_WIDTH);
    }
    for (size_t i = 0; i < rFields.size(); ++i)
        rFields[i]->setColumnId(sal_uInt16(i + 1));
    ensureFreeColumn();
    syncColumnWidths();
    markModified();
    Invalidate();
}

OTableFieldDescRef OSelectionBrowseBox::addField(const OTableFieldDescRef& rField,
                                                 sal_uInt16 nPosition, bool bVisible,
                                                 bool bActivate)
{
    if (m_nMaxColumns > 0 && usedFieldCount() >= m_nMaxColumns)
    {
        showMessage(STR_QRY_FIELD_NOT_PLACED, rField->getField());
        return {};
    }
    rField->setVisible(bVisible);
    if (nPosition == APPEND_POS)
        nPosition = sal_uInt16(ensureFreeColumn() + 1);
    placeField(rField, nPosition);
    if (!m_bInUndoMode)
        m_rController.addUndoActionAndInvalidate(
            new OTabFieldCreateUndoAct(this, rField->getColumnId(), rField));
    if (bActivate)
    {
        GoToRowColumnId(displayRowOf(BROW_FIELD_ROW), rField->getColumnId());
        ActivateCell();
    }
    m_rController.InvalidateFeature(ID_BROWSER_EXECUTE);
    return rField;
}

OTableFieldDescRef OSelectionBrowseBox::addTableField(const TTableWindowData& pWindow,
                                                      const OUString& rField, sal_uInt16 nPosition,
                                                      bool bActivate)
{
    if (!pWindow)
        return {};
    OTableFieldDescRef pField = new OTableFieldDesc(pWindow->composedName(), rField);
    pField->setAlias(pWindow->windowName());
    pField->setTableWindow(pWindow);
    try
    {
        const orv::Reference<container::XNameAccess> xColumns = pWindow->getColumns();
        if (xColumns.is() && xColumns->hasByName(rField))
        {
            const orv::Reference<beans::XPropertySet> xColumn(xColumns->getByName(rField),
                                                              orv::QUERY);
            sal_Int32 nType = OTableFieldDesc::DATA_TYPE_UNKNOWN;
            if (xColumn.is() && (xColumn->getPropertyValue(u"Type") >>= nType))
                pField->setDataType(nType);
        }
    }
    catch (const orv::Exception&)
    {
        // The type stays unknown; the field is still the column.
        cppo::logDroppedException();
    }
    return addField(pField, nPosition, true, bActivate);
}

sal_Int8 OSelectionBrowseBox::AcceptDrop(const AcceptDropEvent& rEvt)
{
    [[maybe_unused]] const auto& [nAction, aPos, bLeaving, aFormats] = rEvt;
    if (bLeaving || m_bReadOnly || GetRowAtYPosPixel(aPos.Y()) < -1)
        return DND_ACTION_NONE;
    // The field takes a column of its own: what is being typed is kept before it comes.
    if (IsEditing())
    {
        commitPendingEdit();
        DeactivateCell();
    }
    const bool bField = std::find(aFormats.begin(), aFormats.end(),
                                  OTableWindowListBox::FORMAT_JOIN_FIELD) != aFormats.end();
    return bField ? DND_ACTION_LINK : DND_ACTION_NONE;
}

sal_Int8 OSelectionBrowseBox::ExecuteDrop(const ExecuteDropEvent& rEvt)
{
    [[maybe_unused]] const auto& [nAction, aPos, xTransferable] = rEvt;
    const OJoinDragInfo aSource = OTableWindowListBox::draggedField(xTransferable);
    if (m_bReadOnly || !aSource.pListBox || !aSource.pEntry)
        return DND_ACTION_NONE;
    const OTableFieldDescRef pField =
        addTableField(aSource.pListBox->tableWindow()->windowData(),
                      aSource.pListBox->GetEntryText(aSource.pEntry), APPEND_POS, true);
    return pField.is() ? DND_ACTION_LINK : DND_ACTION_NONE;
}

void OSelectionBrowseBox::blankColumn(sal_uInt16 nPosition)
{
    OTableFields& rFields = m_rController.fieldDescriptions();
    if (nPosition == 0 || nPosition > rFields.size())
        return;
    DeactivateCell(false);
    rFields.erase(rFields.begin() + (nPosition - 1));
    rFields.push_back(new OTableFieldDesc);
    for (size_t i = 0; i < rFields.size(); ++i)
        rFields[i]->setColumnId(sal_uInt16(i + 1));
    syncColumnWidths();
    markModified();
    Invalidate();
}

void OSelectionBrowseBox::moveField(sal_uInt16 nFrom, sal_uInt16 nTo)
{
    OTableFields& rFields = m_rController.fieldDescriptions();
    if (nFrom == 0 || nTo == 0 || nFrom > rFields.size() || nTo > rFields.size() || nFrom == nTo)
        return;
    DeactivateCell();
    const OTableFieldDescRef pField = fieldAt(sal_uInt16(nFrom - 1));
    rFields.erase(rFields.begin() + (nFrom - 1));
    rFields.insert(rFields.begin() + (nTo - 1), pField);
    for (size_t i = 0; i < rFields.size(); ++i)
        rFields[i]->setColumnId(sal_uInt16(i + 1));
    syncColumnWidths();
    // The moved column stays the one selected and current.
    SetNoSelection();
    SelectColumnPos(nTo);
    GoToColumnId(columnIdAt(nTo));
    DeactivateCell();
    markModified();
    Invalidate();
}

void OSelectionBrowseBox::syncColumnWidths()
{
    m_bSyncingWidths = true;
    const OTableFields& rFields = m_rController.fieldDescriptions();
    for (size_t i = 0; i < rFields.size(); ++i)
    {
        const sal_uInt16 nColId = columnIdAt(sal_uInt16(i + 1));
        const long nWidth = rFields[i].is() && rFields[i]->getColWidth() > 0
                                ? rFields[i]->getColWidth()
                                : FIELD_WIDTH;
        if (GetColumnPos(nColId) != BROWSER_INVALIDID && GetColumnWidth(nColId) != nWidth)
            SetColumnWidth(nColId, nWidth);
    }
    m_bSyncingWidths = false;
}

void OSelectionBrowseBox::ColumnMoved(sal_uInt16 nColId)
{
    // Columns keep their places; the field moves between them.
    const sal_uInt16 nFrom = positionOfColumnId(nColId);
    const sal_uInt16 nTo = GetColumnPos(nColId);
    SetColumnPos(nColId, nFrom);
    const OTableFieldDescRef pField = nFrom ? fieldAt(sal_uInt16(nFrom - 1)) : OTableFieldDescRef();
    if (!pField.is() || m_rController.isReadOnly() || nTo == 0 || nTo == nFrom)
        return;
    moveField(nFrom, nTo);
    if (!m_bInUndoMode)
        m_rController.addUndoActionAndInvalidate(new OTabFieldMovedUndoAct(this, nFrom, pField));
    m_rController.InvalidateFeature(ID_BROWSER_EXECUTE);
}

void OSelectionBrowseBox::ColumnResized(sal_uInt16 nColId)
{
    EditBrowseBox::ColumnResized(nColId);
    const sal_uInt16 nPos = positionOfColumnId(nColId);
    const OTableFieldDescRef pField = nPos ? fieldAt(sal_uInt16(nPos - 1)) : OTableFieldDescRef();
    if (m_bSyncingWidths || !pField.is())
        return;
    const long nBefore = pField->getColWidth() > 0 ? pField->getColWidth() : FIELD_WIDTH;
    const long nNow = GetColumnWidth(nColId);
    if (nNow == nBefore)
        return;
    if (m_rController.isReadOnly() && !m_bInUndoMode)
    {
        // A read-only design keeps its widths.
        m_bSyncingWidths = true;
        SetColumnWidth(nColId, nBefore);
        m_bSyncingWidths = false;
        return;
    }
    pField->setColWidth(sal_Int32(nNow));
    if (m_bInUndoMode)
        return;
    m_rController.setModified(true);
    m_rController.addUndoActionAndInvalidate(new OTabFieldSizedUndoAct(this, nPos, nBefore));
}

void OSelectionBrowseBox::deleteColumn(sal_uInt16 nPosition)
{
    const OTableFieldDescRef pField = fieldAt(sal_uInt16(nPosition - 1));
    if (!pField.is())
        return;
    pField->setColWidth(GetColumnWidth(columnIdAt(nPosition)));
    if (!m_bInUndoMode)
        m_rController.addUndoActionAndInvalidate(new OTabFieldDelUndoAct(this, nPosition, pField));
    blankColumn(nPosition);
    m_rController.InvalidateFeature(ID_BROWSER_EXECUTE);
}

void OSelectionBrowseBox::clearFields()
{
    OTableFields& rFields = m_rController.fieldDescriptions();
    for (size_t i = rFields.size(); i-- > 0;)
        if (rFields[i].is() && !rFields[i]->isEmpty())
            deleteColumn(sal_uInt16(i + 1));
}

void OSelectionBrowseBox::deleteFieldsOfAlias(const OUString& rAlias)
{
    OTableFields& rFields = m_rController.fieldDescriptions();
    for (size_t i = rFields.size(); i-- > 0;)
        if (rFields[i].is() && !rFields[i]->isEmpty() && rFields[i]->getAlias() == rAlias)
            deleteColumn(sal_uInt16(i + 1));
}

void OSelectionBrowseBox::setFieldWidth(sal_uInt16 nPosition, long nWidth)
{
    const OTableFieldDescRef pField = fieldAt(sal_uInt16(nPosition - 1));
    if (!pField.is())
        return;
    SetColumnWidth(columnIdAt(nPosition), nWidth);
    pField->setColWidth(sal_Int32(GetColumnWidth(columnIdAt(nPosition))));
}

void OSelectionBrowseBox::askFieldWidth(sal_uInt16 nPosition)
{
    const OTableFieldDescRef pField = fieldAt(sal_uInt16(nPosition - 1));
    if (!pField.is())
        return;
    // The new width is recorded where every resize is (ColumnResized).
    RunColumnWidthDialog(this, columnIdAt(nPosition));
}

// ---- painting -------------------------------------------------------------------------------

bool OSelectionBrowseBox::SeekRow(long nRow)
{
    m_nSeekRow = nRow;
    return nRow < m_nVisibleCount;
}

OUString OSelectionBrowseBox::sortName(EOrderDir eDir) const
{
    const size_t n = size_t(eDir);
    return eDir == EOrderDir::None || n >= m_aSortNames.size() ? OUString() : m_aSortNames[n];
}

OUString OSelectionBrowseBox::GetCellText(long nRow, sal_uInt16 nColId) const
{
    const sal_uInt16 nRowId = rowIdAt(nRow);
    if (nColId == HANDLE_ID)
    {
        const size_t nTitle = std::min<size_t>(nRowId, BROW_CRIT1_ROW + 1);
        return nTitle < m_aRowTitles.size() ? m_aRowTitles[nTitle] : OUString();
    }
    const OTableFields& rFields =
        const_cast<OSelectionBrowseBox*>(this)->m_rController.fieldDescriptions();
    const sal_uInt16 nPos = positionOfColumnId(nColId);
    if (nPos == 0 || nPos > rFields.size() || !rFields[nPos - 1].is())
        return OUString();
    const OTableFieldDesc& rField = *rFields[nPos - 1];
    if (rField.isEmpty() && nRowId != BROW_VIS_ROW)
        return OUString();
    switch (nRowId)
    {
    case BROW_FIELD_ROW:
        if (rField.getField().startsWith(u"*"))
            return rField.getAlias().isEmpty() ? OUString(u"*") : rField.getAlias() + u".*";
        return rField.getField();
    case BROW_COLUMNALIAS_ROW:
        return rField.getFieldAlias();
    case BROW_TABLE_ROW:
        return rField.getAlias();
    case BROW_ORDER_ROW:
        return sortName(rField.getOrderDir());
    case BROW_VIS_ROW:
        return rField.isEmpty() ? OUString() : OUString(rField.isVisible() ? u"1" : u"0");
    case BROW_FUNCTION_ROW:
        if (rField.isGroupBy())
            return m_aFunctions.back();
        return rField.isAggregateFunction() ? rField.getFunction() : OUString();
    default:
        return rField.getCriterion(sal_uInt16(nRowId - BROW_CRIT1_ROW));
    }
}

void OSelectionBrowseBox::PaintCell(OutputDevice& rDev, const Rectangle& rRect,
                                    sal_uInt16 nColId) const
{
    if (nColId != HANDLE_ID && rowIdAt(m_nSeekRow) == BROW_VIS_ROW)
    {
        const OUString aText = GetCellText(m_nSeekRow, nColId);
        if (!aText.isEmpty())
            PaintTristate(rDev, rRect, aText == u"1" ? STATE_CHECK : STATE_NOCHECK, true);
        return;
    }
    rDev.DrawText(rRect, GetCellText(m_nSeekRow, nColId),
                  TEXT_DRAW_LEFT | TEXT_DRAW_VCENTER | TEXT_DRAW_CLIP);
}

// ---- editing --------------------------------------------------------------------------------

qvt::CellController* OSelectionBrowseBox::GetController(long nRow, sal_uInt16 nColId)
{
    const sal_uInt16 nPos = positionOfColumnId(nColId);
    if (m_bReadOnly || m_rController.isReadOnly() || nPos == 0 ||
        nPos > m_rController.fieldDescriptions().size())
        return nullptr;
    // A column without a field takes its field first: a criterion, sort or function of no
    // field would be accepted and then left out of the statement.
    const sal_uInt16 nRowId = rowIdAt(nRow);
    const OTableFieldDescRef& pField = m_rController.fieldDescriptions()[nPos - 1];
    if (nRowId != BROW_FIELD_ROW && (!pField.is() || pField->isEmpty()))
        return nullptr;
    switch (nRowId)
    {
    case BROW_FIELD_ROW:
        return new qvt::EditCellController(m_pFieldCell);
    case BROW_TABLE_ROW:
        return new qvt::ListBoxCellController(m_pTableCell);
    case BROW_ORDER_ROW:
        return new qvt::ListBoxCellController(m_pOrderCell);
    case BROW_VIS_ROW:
        return new qvt::CheckBoxCellController(m_pVisibleCell);
    case BROW_FUNCTION_ROW:
        return new qvt::ListBoxCellController(m_pFunctionCell);
    default:
        return new qvt::EditCellController(m_pTextCell);
    }
}

void OSelectionBrowseBox::InitController(qvt::CellControllerRef& rController, long nRow,
                                         sal_uInt16 nColId)
{
    const sal_uInt16 nPos = positionOfColumnId(nColId);
    const OTableFieldDescRef pField = nPos ? fieldAt(sal_uInt16(nPos - 1)) : OTableFieldDescRef();
    if (!pField.is())
        return;
    const sal_uInt16 nRowId = rowIdAt(nRow);
    switch (nRowId)
    {
    case BROW_FIELD_ROW:
        m_pFieldCell->Clear();
        if (m_pTableView)
            for (const auto& [aName, pWindow] : m_pTableView->tableWindowMap())
            {
                if (!pField->getAlias().isEmpty() && pField->getAlias() != aName)
                    continue;
                m_pFieldCell->InsertEntry(aName + u".*");
                const orv::Reference<container::XNameAccess> xColumns =
                    pWindow->windowData()->getColumns();
                for (const OUString& rColumn :
                     xColumns.is() ? xColumns->getElementNames() : orv::Sequence<OUString>())
                    m_pFieldCell->InsertEntry(aName + u"." + rColumn);
            }
        m_pFieldCell->SetText(GetCellText(nRow, nColId));
        break;
    case BROW_TABLE_ROW:
        m_pTableCell->Clear();
        m_pTableCell->InsertEntry(ModuleResString(STR_QUERY_NOTABLE));
        if (m_pTableView && !pField->isCondition())
            for (const auto& rEntry : m_pTableView->tableWindowMap())
                m_pTableCell->InsertEntry(rEntry.first);
        if (pField->getAlias().isEmpty())
            m_pTableCell->SelectEntryPos(0);
        else
            m_pTableCell->SelectEntry(pField->getAlias());
        break;
    case BROW_ORDER_ROW:
        m_pOrderCell->SelectEntryPos(sal_uInt16(pField->getOrderDir()));
        break;
    case BROW_VIS_ROW:
    {
        // A sorted field the database cannot sort by unless it is selected stays selected.
        const bool bHeld = pField->getOrderDir() != EOrderDir::None && !m_bOrderByUnrelated;
        m_pVisibleCell->Enable(!bHeld);
        m_pVisibleCell->EnableInput(!bHeld);
        if (bHeld && !pField->isVisible())
        {
            pField->setVisible(true);
            m_pVisibleCell->GetBox().Check(true);
            InfoBox(this, ModuleResString(STR_QRY_ORDERBY_UNRELATED)).Execute();
            break;
        }
        m_pVisibleCell->GetBox().Check(pField->isVisible());
        break;
    }
    case BROW_FUNCTION_ROW:
    {
        m_pFunctionCell->Clear();
        const bool bWildcard = isWildcardField(pField->getField());
        for (size_t i = 0; i < m_aFunctions.size(); ++i)
        {
            // A wildcard takes only COUNT; an expression cannot be grouped by.
            const bool bLast = i + 1 == m_aFunctions.size();
            if (i > 0 && bWildcard && m_aFunctions[i] != u"COUNT")
                continue;
            if (bLast && pField->isNumeric() && !pField->isAggregateFunction())
                continue;
            m_pFunctionCell->InsertEntry(m_aFunctions[i]);
        }
        m_pFunctionCell->SelectEntry(pField->isGroupBy()             ? m_aFunctions.back()
                                     : pField->isAggregateFunction() ? pField->getFunction()
                                                                     : m_aFunctions.front());
        break;
    }
    case BROW_COLUMNALIAS_ROW:
        m_pTextCell->SetText(pField->getFieldAlias());
        break;
    default:
        m_pTextCell->SetText(pField->getCriterion(sal_uInt16(nRowId - BROW_CRIT1_ROW)));
        break;
    }
    if (rController)
        rController->ClearModified();
}

void OSelectionBrowseBox::openUndoGroup(bool& rGroup)
{
    if (rGroup || m_bInUndoMode)
        return;
    m_rController.getUndoMgr().EnterListAction(OUString(), OUString());
    rGroup = true;
}

void OSelectionBrowseBox::closeUndoGroup(bool& rGroup)
{
    if (!rGroup)
        return;
    m_rController.getUndoMgr().LeaveListAction();
    rGroup = false;
}

void OSelectionBrowseBox::recordCellChange(const OUString& rOld, const OUString& rNew,
                                           sal_uInt16 nRowId, sal_uInt16 nPosition)
{
    if (m_bInUndoMode || rOld == rNew)
        return;
    m_rController.addUndoActionAndInvalidate(
        new OTabFieldCellModifiedUndoAct(this, nPosition, nRowId, rOld));
}

void OSelectionBrowseBox::showMessage(sal_uInt16 nId, const OUString& rName)
{
    ErrorBox(this, WB_OK | WB_DEF_OK, ModuleResString(nId).replaceAll(u"$name$", rName)).Execute();
}

void OSelectionBrowseBox::markModified()
{
    m_rController.setModified(true);
}

bool OSelectionBrowseBox::bindColumn(const OTableFieldDescRef& pField, const OUString& rTable,
                                     const OUString& rColumn)
{
    if (!m_pTableView)
        return false;
    for (const auto& [aName, pWindow] : m_pTableView->tableWindowMap())
    {
        const TTableWindowData& pData = pWindow->windowData();
        if (!rTable.isEmpty() && aName != rTable && pData->composedName() != rTable)
            continue;
        const orv::Reference<container::XNameAccess> xColumns = pData->getColumns();
        if (!rColumn.startsWith(u"*") && (!xColumns.is() || !xColumns->hasByName(rColumn)))
            continue;
        pField->setTable(pData->composedName());
        pField->setAlias(aName);
        pField->setTableWindow(pData);
        pField->setField(rColumn);
        pField->setFunctionType(pField->getFunctionType() & ~(FKT_OTHER | FKT_NUMERIC));
        const orv::Reference<beans::XPropertySet> xColumn(
            xColumns.is() && xColumns->hasByName(rColumn) ? xColumns->getByName(rColumn)
                                                          : orv::Any(),
            orv::QUERY);
        sal_Int32 nType = OTableFieldDesc::DATA_TYPE_UNKNOWN;
        if (xColumn.is() && (xColumn->getPropertyValue(u"Type") >>= nType))
            pField->setDataType(nType);
        return true;
    }
    return false;
}

bool OSelectionBrowseBox::parseFieldExpression(const OTableFieldDescRef& pField,
                                               const OUString& rText)
{
    OUString aError;
    const std::unique_ptr<connectivity::OSQLParseNode> pTree =
        m_rController.parser().parseTree(aError, u"SELECT " + rText + u" FROM x", true);
    if (!pTree)
    {
        showMessage(STR_QRY_FIELD_NO_EXPRESSION, rText);
        return false;
    }
    if (bindTypedAggregate(pField, *pTree))
        return true;
    pField->setField(rText);
    pField->setAlias(OUString());
    pField->setTable(OUString());
    pField->setTableWindow(nullptr);
    pField->setDataType(com::tav::quor::qdbc::DataType::DOUBLE);
    pField->setFunctionType(FKT_OTHER | FKT_NUMERIC);
    return true;
}

bool OSelectionBrowseBox::bindTypedAggregate(const OTableFieldDescRef& pField,
                                             const connectivity::OSQLParseNode& rStatement)
{
    // SELECT <selection> FROM x: one item, an aggregate of a column of a window (or of "*").
    const connectivity::OSQLParseNode* pList = rStatement.getChild(2);
    if (!pList || !SQL_ISRULE(pList, selection) || pList->count() != 1)
        return false;
    const connectivity::OSQLParseNode* pExpr = pList->getChild(0)->getChild(0);
    if (!pExpr || !SQL_ISRULE(pExpr, general_set_fct) || pList->getChild(0)->count() < 1)
        return false;
    const connectivity::OSQLParseNode* pAs = pList->getChild(0)->getChild(1);
    if (pAs && pAs->count() != 0)
        return false;
    const connectivity::OSQLParseNode* pArg = pExpr->getChild(pExpr->count() - 2);
    const bool bPlain =
        pExpr->count() == 4 || (pExpr->getChild(2)->isRule() && pExpr->getChild(2)->isLeaf());
    if (!bPlain || !pArg || !(SQL_ISRULE(pArg, column_ref) || SQL_ISPUNCTUATION(pArg, "*")))
        return false;
    OUString aFunction = pExpr->getChild(0)->getTokenValue();
    if (aFunction.isEmpty())
    {
        OUString aText;
        pExpr->parseNodeToStr(aText, true, false);
        aFunction = aText.copy(0, std::max<sal_Int32>(aText.indexOf('('), 0)).trim();
    }
    aFunction = aFunction.toAsciiUpperCase();
    // Only a function the grid's list offers can stand in its function row.
    if (std::find(m_aFunctions.begin() + 1, m_aFunctions.end() - 1, aFunction) ==
        m_aFunctions.end() - 1)
        return false;
    OUString aColumn;
    if (SQL_ISRULE(pArg, column_ref))
        pArg->parseNodeToStr(aColumn, true, false);
    aColumn = aColumn.isEmpty() ? OUString(u"*") : aColumn.trim();
    const sal_Int32 nDot = aColumn.lastIndexOf('.');
    const bool bBound = nDot > 0 ? bindColumn(pField, aColumn.copy(0, nDot), aColumn.copy(nDot + 1))
                                 : bindColumn(pField, pField->getAlias(), aColumn) ||
                                       bindColumn(pField, OUString(), aColumn);
    if (!bBound)
        return false;
    const sal_uInt16 nPos = pField->getColumnId();
    const OUString aOld = cellValueText(BROW_FUNCTION_ROW, nPos);
    pField->setGroupBy(false);
    pField->setFunction(aFunction);
    pField->setFunctionType(FKT_AGGREGATE);
    recordCellChange(aOld, cellValueText(BROW_FUNCTION_ROW, nPos), BROW_FUNCTION_ROW, nPos);
    if (!isRowShown(BROW_FUNCTION_ROW))
        m_rController.Execute(ID_BROWSER_QUERY_VIEW_FUNCTIONS, {});
    return true;
}

std::vector<OUString> OSelectionBrowseBox::splitFieldList(const OUString& rText) const
{
    OUString aError;
    const std::unique_ptr<connectivity::OSQLParseNode> pTree =
        m_rController.parser().parseTree(aError, u"SELECT " + rText + u" FROM x", true);
    const connectivity::OSQLParseNode* pList = pTree ? pTree->getChild(2) : nullptr;
    if (!pList || !SQL_ISRULE(pList, selection) || pList->count() < 2)
        return {rText};
    std::vector<OUString> aItems;
    for (size_t i = 0; i < pList->count(); ++i)
    {
        const connectivity::OSQLParseNode* pItem = pList->getChild(i);
        const connectivity::OSQLParseNode* pAs = pItem ? pItem->getChild(1) : nullptr;
        // An item with an alias keeps the list whole: a field's alias has a row of its own.
        if (!pItem || !SQL_ISRULE(pItem, derived_column) || (pAs && pAs->count() != 0))
            return {rText};
        OUString aItem;
        pItem->getChild(0)->parseNodeToStr(aItem, true, false);
        aItems.push_back(aItem.trim());
    }
    return aItems;
}

bool OSelectionBrowseBox::saveFieldCell(const OTableFieldDescRef& pField, const OUString& rText,
                                        bool& rGroup)
{
    // "a, b": one field a column, the first in this one, the others in the next free ones.
    if (const std::vector<OUString> aItems = splitFieldList(rText); aItems.size() > 1)
    {
        bool bOk = saveFieldCell(pField, aItems.front(), rGroup);
        for (size_t i = 1; bOk && i < aItems.size(); ++i)
        {
            const OTableFieldDescRef pNext = addField(new OTableFieldDesc, APPEND_POS, true, false);
            bOk = pNext.is() && saveFieldCell(pNext, aItems[i], rGroup);
        }
        return bOk;
    }
    const OUString aOld = pField->getField();
    const OUString aOldAlias = pField->getAlias();
    openUndoGroup(rGroup);
    bool bOk;
    const sal_Int32 nDot = rText.lastIndexOf('.');
    if (nDot > 0)
        bOk = bindColumn(pField, rText.copy(0, nDot), rText.copy(nDot + 1));
    else
        bOk =
            bindColumn(pField, pField->getAlias(), rText) || bindColumn(pField, OUString(), rText);
    // A name no table window has is a column that is not there, not an expression.
    const bool bName = nDot > 0 ? isBareWord(rText.copy(0, nDot)) &&
                                      (isBareWord(rText.copy(nDot + 1)) || rText.endsWith(u".*"))
                                : isBareWord(rText);
    if (!bOk && bName)
        showMessage(STR_QRY_FIELD_NOT_PLACED, rText);
    else if (!bOk)
        bOk = parseFieldExpression(pField, rText);
    if (bOk)
    {
        const sal_uInt16 nPos = pField->getColumnId();
        recordCellChange(aOldAlias, pField->getAlias(), BROW_TABLE_ROW, nPos);
        // A wildcard carries no function but COUNT.
        if (isWildcardField(pField->getField()) &&
            (pField->isGroupBy() ||
             (pField->isAggregateFunction() && pField->getFunction() != u"COUNT")))
        {
            recordCellChange(pField->isGroupBy() ? m_aFunctions.back() : pField->getFunction(),
                             OUString(), BROW_FUNCTION_ROW, nPos);
            pField->setFunction(OUString());
            pField->setFunctionType(FKT_NONE);
            pField->setGroupBy(false);
        }
        recordCellChange(aOld, pField->getField(), BROW_FIELD_ROW, nPos);
    }
    m_rController.InvalidateFeature(ID_BROWSER_EXECUTE);
    return bOk;
}

bool OSelectionBrowseBox::saveCriterion(const OTableFieldDescRef& pField, sal_uInt16 nLine,
                                        const OUString& rText, OUString& rStored)
{
    rStored = OUString();
    OUString aText = rText.trim();
    if (aText.isEmpty())
        return true;
    const QueryDesignContext aContext = m_rController.designContext();
    OUString aError;
    const sal_Int32 nType = pField->getDataType();
    const bool bText = nType == qdbc::DataType::VARCHAR || nType == qdbc::DataType::CHAR ||
                       nType == qdbc::DataType::LONGVARCHAR;
    // A bare word for a character column is a value, unless a table of the query has a column
    // of that name: read as a name it would compare the column with a column that is not there.
    if (bText && isBareWord(aText) && !isColumnOfQuery(aText) &&
        !aText.equalsIgnoreAsciiCase(u"NULL"))
        aText = u"'" + aText + u"'";
    // Kept as the parser prints it.
    if (buildPredicateTree(aContext, *pField, aText, true, aError))
    {
        rStored = canonicalCriterion(aContext, *pField, aText);
        return !rStored.isEmpty();
    }
    // A value typed without quotes for a character column is a string.
    if (bText && !(aText.startsWith(u"'") && aText.endsWith(u"'")))
    {
        const OUString aQuoted = u"'" + aText.replaceAll(u"'", u"''") + u"'";
        if (buildPredicateTree(aContext, *pField, aQuoted, true, aError))
        {
            rStored = canonicalCriterion(aContext, *pField, aQuoted);
            return !rStored.isEmpty();
        }
    }
    static_cast<void>(nLine);
    ErrorBox(this, WB_OK | WB_DEF_OK, aError).Execute();
    return false;
}

bool OSelectionBrowseBox::isColumnOfQuery(const OUString& rName) const
{
    if (!m_pTableView)
        return false;
    for (const auto& rEntry : m_pTableView->tableWindowMap())
    {
        const orv::Reference<container::XNameAccess> xColumns =
            rEntry.second->windowData()->getColumns();
        if (xColumns.is() && xColumns->hasByName(rName))
            return true;
    }
    return false;
}

bool OSelectionBrowseBox::mustStayVisible(const OTableFieldDesc& rField) const
{
    return (rField.getOrderDir() != EOrderDir::None && !m_bOrderByUnrelated) ||
           (rField.isGroupBy() && !m_bGroupByUnrelated);
}

void OSelectionBrowseBox::saveFunction(const OTableFieldDescRef& pField)
{
    const OUString aChosen = m_pFunctionCell->GetSelectEntry();
    const sal_uInt16 nChosen = m_pFunctionCell->GetSelectEntryPos();
    if (aChosen == m_aFunctions.back() && m_aFunctions.size() > 1)
    {
        pField->setGroupBy(true);
        pField->setFunction(OUString());
        pField->setFunctionType(pField->getFunctionType() & ~FKT_AGGREGATE);
    }
    else if (nChosen != 0 && nChosen != LISTBOX_ENTRY_NOTFOUND)
    {
        pField->setGroupBy(false);
        pField->setFunction(aChosen);
        pField->setFunctionType(pField->getFunctionType() | FKT_AGGREGATE);
    }
    else
    {
        pField->setGroupBy(false);
        pField->setFunction(OUString());
        pField->setFunctionType(pField->getFunctionType() & ~FKT_AGGREGATE);
    }
}

bool OSelectionBrowseBox::SaveModified()
{
    const sal_uInt16 nPos = positionOfColumnId(GetCurColumnId());
    const OTableFieldDescRef pField = nPos ? fieldAt(sal_uInt16(nPos - 1)) : OTableFieldDescRef();
    if (!pField.is())
        return false;
    if (!Controller() || !Controller()->IsModified())
        return true;
    const bool bWasEmpty = pField->isEmpty();
    const sal_uInt16 nRowId = rowIdAt(GetCurRow());
    bool bGroup = false;
    bool bOk = true;
    OUString aOld = cellValueText(nRowId, nPos);
    switch (nRowId)
    {
    case BROW_FIELD_ROW:
    {
        const OUString aText = m_pFieldCell->GetText().trim();
        if (aText.isEmpty())
        {
            // The column becomes free; deleting it keeps the field for undo.
            if (!bWasEmpty)
                deleteColumn(nPos);
            return true;
        }
        bOk = saveFieldCell(pField, aText, bGroup);
        aOld = cellValueText(nRowId, nPos); // recorded by saveFieldCell
        break;
    }
    case BROW_COLUMNALIAS_ROW:
        pField->setFieldAlias(m_pTextCell->GetText());
        break;
    case BROW_TABLE_ROW:
    {
        const sal_uInt16 nEntry = m_pTableCell->GetSelectEntryPos();
        const OUString aAlias = nEntry == 0 || nEntry == LISTBOX_ENTRY_NOTFOUND
                                    ? OUString()
                                    : m_pTableCell->GetSelectEntry();
        OTableWindow* pWindow = m_pTableView ? m_pTableView->findWindow(aAlias) : nullptr;
        pField->setAlias(aAlias);
        pField->setTable(pWindow ? pWindow->windowData()->composedName() : OUString());
        pField->setTableWindow(pWindow ? pWindow->windowData() : nullptr);
        break;
    }
    case BROW_ORDER_ROW:
    {
        const sal_uInt16 nEntry = m_pOrderCell->GetSelectEntryPos();
        pField->setOrderDir(nEntry == LISTBOX_ENTRY_NOTFOUND ? EOrderDir::None
                                                             : EOrderDir(sal_Int32(nEntry)));
        if (pField->getOrderDir() != EOrderDir::None && !m_bOrderByUnrelated)
        {
            pField->setVisible(true);
            Invalidate();
        }
        break;
    }
    case BROW_VIS_ROW:
        pField->setVisible(m_pVisibleCell->GetBox().IsChecked() || mustStayVisible(*pField));
        break;
    case BROW_FUNCTION_ROW:
        saveFunction(pField);
        break;
    default:
    {
        OUString aStored;
        const sal_uInt16 nLine = sal_uInt16(nRowId - BROW_CRIT1_ROW);
        bOk = saveCriterion(pField, nLine, m_pTextCell->GetText(), aStored);
        if (bOk)
        {
            pField->setCriterion(nLine, aStored);
            // A criterion in the last row asks for one more.
            if (!aStored.isEmpty() && nRowId + 1u >= m_aVisibleRows.size())
            {
                m_aVisibleRows.push_back(true);
                RowInserted(GetRowCount(), 1, true);
                ++m_nVisibleCount;
            }
        }
        break;
    }
    }
    if (bOk && pField->isGroupBy() && mustStayVisible(*pField) && !pField->isVisible())
    {
        openUndoGroup(bGroup);
        recordCellChange(u"0", u"1", BROW_VIS_ROW, nPos);
        pField->setVisible(true);
    }
    if (bOk)
    {
        if (Controller())
            Controller()->ClearModified();
        if (nRowId != BROW_FIELD_ROW)
            recordCellChange(aOld, cellValueText(nRowId, nPos), nRowId, nPos);
        if (bWasEmpty && !pField->isEmpty())
        {
            openUndoGroup(bGroup);
            recordCellChange(u"0", u"1", BROW_VIS_ROW, nPos);
            pField->setVisible(true);
            ensureFreeColumn();
        }
        markModified();
    }
    closeUndoGroup(bGroup);
    Invalidate();
    return bOk;
}

void OSelectionBrowseBox::CellModified()
{
    const long nRow = GetCurRow();
    const sal_uInt16 nPos = positionOfColumnId(GetCurColumnId());
    if (nRow >= 0 && rowIdAt(nRow) == BROW_VIS_ROW && nPos)
    {
        const OTableFieldDescRef pField = fieldAt(sal_uInt16(nPos - 1));
        if (pField.is() && !pField->isEmpty() && mustStayVisible(*pField))
            m_pVisibleCell->GetBox().Check(true);
    }
    markModified();
}

bool OSelectionBrowseBox::commitPendingEdit()
{
    if (!IsEditing() || !IsModified())
        return true;
    return SaveModified();
}

bool OSelectionBrowseBox::isTypingField() const
{
    return IsEditing() && GetCurRow() >= 0 && rowIdAt(GetCurRow()) == BROW_FIELD_ROW &&
           !m_pFieldCell->GetText().trim().isEmpty();
}

void OSelectionBrowseBox::applyReadOnly(bool bReadOnly)
{
    m_bReadOnly = bReadOnly;
    if (bReadOnly)
        DeactivateCell();
}

// ---- values for undo ------------------------------------------------------------------------

OUString OSelectionBrowseBox::cellValueText(sal_uInt16 nRowId, sal_uInt16 nPosition)
{
    const OTableFieldDescRef pField = fieldAt(sal_uInt16(nPosition - 1));
    if (!pField.is())
        return OUString();
    switch (nRowId)
    {
    case BROW_FIELD_ROW:
        return pField->getField();
    case BROW_COLUMNALIAS_ROW:
        return pField->getFieldAlias();
    case BROW_TABLE_ROW:
        return pField->getAlias();
    case BROW_ORDER_ROW:
        return OUString::number(sal_Int32(pField->getOrderDir()));
    case BROW_VIS_ROW:
        return pField->isVisible() ? OUString(u"1") : OUString(u"0");
    case BROW_FUNCTION_ROW:
        return pField->isGroupBy() ? m_aFunctions.back() : pField->getFunction();
    default:
        return pField->getCriterion(sal_uInt16(nRowId - BROW_CRIT1_ROW));
    }
}

void OSelectionBrowseBox::restoreCellValue(sal_uInt16 nRowId, sal_uInt16 nPosition,
                                           const OUString& rText)
{
    const OTableFieldDescRef pField = fieldAt(sal_uInt16(nPosition - 1));
    if (!pField.is())
        return;
    if (IsEditing() && positionOfColumnId(GetCurColumnId()) == nPosition)
        DeactivateCell(false);
    switch (nRowId)
    {
    case BROW_FIELD_ROW:
        pField->setField(rText);
        break;
    case BROW_COLUMNALIAS_ROW:
        pField->setFieldAlias(rText);
        break;
    case BROW_TABLE_ROW:
    {
        OTableWindow* pWindow = m_pTableView ? m_pTableView->findWindow(rText) : nullptr;
        pField->setAlias(rText);
        pField->setTable(pWindow ? pWindow->windowData()->composedName() : OUString());
        pField->setTableWindow(pWindow ? pWindow->windowData() : nullptr);
        break;
    }
    case BROW_ORDER_ROW:
        pField->setOrderDir(EOrderDir(rText.toInt32()));
        break;
    case BROW_VIS_ROW:
        pField->setVisible(rText == u"1");
        break;
    case BROW_FUNCTION_ROW:
        pField->setGroupBy(rText == m_aFunctions.back() && m_aFunctions.size() > 1);
        pField->setFunction(pField->isGroupBy() ? OUString() : rText);
        if (rText.isEmpty() || pField->isGroupBy())
            pField->setFunctionType(pField->getFunctionType() & ~FKT_AGGREGATE);
        else
            pField->setFunctionType(pField->getFunctionType() | FKT_AGGREGATE);
        break;
    default:
        pField->setCriterion(sal_uInt16(nRowId - BROW_CRIT1_ROW), rText);
        break;
    }
    markModified();
    Invalidate();
}

// ---- keys and menus -------------------------------------------------------------------------

void OSelectionBrowseBox::KeyInput(const KeyEvent& rKEvt)
{
    const KeyCode& rCode = rKEvt.GetKeyCode();
    if (rCode.GetCode() == KEY_DELETE && !rCode.IsShift() && !rCode.IsMod1() && !IsEditing() &&
        IsColumnSelected(GetCurColumnId()))
    {
        const sal_uInt16 nPos = positionOfColumnId(GetCurColumnId());
        if (nPos > 0 && !m_rController.isReadOnly())
        {
            deleteColumn(nPos);
            return;
        }
    }
    EditBrowseBox::KeyInput(rKEvt);
}

void OSelectionBrowseBox::Command(const CommandEvent& rCEvt)
{
    if (rCEvt.GetCommand() != COMMAND_CONTEXTMENU || !rCEvt.IsMouseEvent() ||
        m_rController.isReadOnly())
        return EditBrowseBox::Command(rCEvt);
    const Point aPos = rCEvt.GetMousePosPixel();
    const sal_uInt16 nColId = GetColumnAtXPosPixel(aPos.X());
    const long nRow = GetRowAtYPosPixel(aPos.Y());
    if (nColId == HANDLE_ID && nRow >= 0)
    {
        // The rows the grid may hide, and the distinct switch.
        PopupMenu aMenu;
        aMenu.InsertItem(MENU_FUNCTIONS, u"~Functions", MIB_CHECKABLE);
        aMenu.InsertItem(MENU_TABLES, u"~Table Name", MIB_CHECKABLE);
        aMenu.InsertItem(MENU_ALIASES, u"~Alias", MIB_CHECKABLE);
        aMenu.InsertItem(MENU_DISTINCT, u"~Distinct Values", MIB_CHECKABLE);
        aMenu.CheckItem(MENU_FUNCTIONS, isRowShown(BROW_FUNCTION_ROW));
        aMenu.CheckItem(MENU_TABLES, isRowShown(BROW_TABLE_ROW));
        aMenu.CheckItem(MENU_ALIASES, isRowShown(BROW_COLUMNALIAS_ROW));
        aMenu.CheckItem(MENU_DISTINCT, m_rController.isDistinct());
        switch (aMenu.Execute(this, aPos))
        {
        case MENU_FUNCTIONS:
            m_rController.Execute(ID_BROWSER_QUERY_VIEW_FUNCTIONS, {});
            break;
        case MENU_TABLES:
            m_rController.Execute(ID_BROWSER_QUERY_VIEW_TABLES, {});
            break;
        case MENU_ALIASES:
            m_rController.Execute(ID_BROWSER_QUERY_VIEW_ALIASES, {});
            break;
        case MENU_DISTINCT:
            m_rController.Execute(ID_BROWSER_QUERY_DISTINCT_VALUES, {});
            break;
        default:
            break;
        }
        return;
    }
    const sal_uInt16 nPos = positionOfColumnId(nColId);
    if (nRow < 0 && nPos > 0 && nColId != BROWSER_INVALIDID)
    {
        // The menu is the column's: it is selected first, as a click on its title does.
        if (!IsColumnSelected(nColId))
        {
            DeactivateCell();
            SetNoSelection();
            SelectColumnPos(GetColumnPos(nColId));
            GoToColumnId(nColId);
            DeactivateCell();
        }
        const OTableFieldDescRef pField = fieldAt(sal_uInt16(nPos - 1));
        PopupMenu aMenu;
        aMenu.InsertItem(MENU_COLUMN_WIDTH, u"Column ~Width...");
        aMenu.InsertItem(MENU_DELETE_COLUMN, u"~Delete");
        aMenu.EnableItem(MENU_DELETE_COLUMN, pField.is() && !pField->isEmpty());
        switch (aMenu.Execute(this, aPos))
        {
        case MENU_COLUMN_WIDTH:
            askFieldWidth(nPos);
            break;
        case MENU_DELETE_COLUMN:
            deleteColumn(nPos);
            break;
        default:
            break;
        }
        return;
    }
    EditBrowseBox::Command(rCEvt);
}

AccessibleCell OSelectionBrowseBox::CreateAccessibleCell(long nRow, sal_uInt16 nColId)
{
    AccessibleCell aCell = EditBrowseBox::CreateAccessibleCell(nRow, nColId);
    const sal_uInt16 nPos = positionOfColumnId(nColId);
    const OTableFieldDescRef pField = nPos ? fieldAt(sal_uInt16(nPos - 1)) : OTableFieldDescRef();
    // The visible row of a field is a check box.
    if (rowIdAt(nRow) == BROW_VIS_ROW && pField.is() && !pField->isEmpty())
    {
        aCell.eRole = AccessibleRole::CheckBox;
        aCell.aName = GetCellText(nRow, HANDLE_ID);
        if (pField->isVisible())
            aCell.nStates |= ACCESSIBLE_STATE_CHECKED;
    }
    return aCell;
}

// ---- undo actions ---------------------------------------------------------------------------

void OTabFieldCellModifiedUndoAct::exchange()
{
    quietly(
        [this]
        {
            const OUString aNow = m_pGrid->cellValueText(m_nRowId, m_nPosition);
            m_pGrid->restoreCellValue(m_nRowId, m_nPosition, m_aValue);
            m_aValue = aNow;
        });
}

void OTabFieldMovedUndoAct::exchange()
{
    quietly(
        [this]
        {
            const sal_uInt16 nNow = m_pField->getColumnId();
            m_pGrid->moveField(nNow, m_nPosition);
            m_nPosition = nNow;
        });
}

void OTabFieldSizedUndoAct::exchange()
{
    quietly(
        [this]
        {
            const long nNow = m_pGrid->GetColumnWidth(m_pGrid->columnIdAt(m_nPosition));
            m_pGrid->setFieldWidth(m_nPosition, m_nWidth);
            m_nWidth = nNow;
        });
}

} // namespace dared
