// The windows of the query designer: design view, text view, preview and their container.
#include <querydesign/querydesignview.hxx>

#include <querydesign/querycontroller.hxx>
#include <querydesign/queryjoindlg.hxx>
#include <misc/moduledbu.hxx>

#include <uitools/undo.hxx>

#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaData.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaDataSupplier.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <cppo/exception.hxx>
#include <guikit/outdev.hxx>
#include <guikit/svapp.hxx>

namespace dared
{

namespace qdbc = com::tav::quor::qdbc;
using rtl::OUString;

namespace
{
constexpr long SPLITTER_HEIGHT = 5;
constexpr long PREVIEW_COLUMN_WIDTH = 100;
} // namespace

// ---- OQueryDesignTableView ------------------------------------------------------------------

OQueryDesignTableView::OQueryDesignTableView(Window* pParent, OQueryController& rController)
    : OQueryTableView(pParent), m_rController(rController)
{
    setController(&rController);
}

bool OQueryDesignTableView::removeTableWindow(OTableWindow* pWindow)
{
    if (!pWindow || m_rController.isReadOnly())
        return false;
    // The window's fields go with it, undone in one step.
    QfxUndoManager& rUndo = m_rController.getUndoMgr();
    rUndo.EnterListAction(ModuleResString(STR_QUERY_UNDO_TABWINDELETE), OUString());
    if (m_pGrid)
        m_pGrid->deleteFieldsOfAlias(pWindow->windowData()->windowName());
    const bool bRemoved = OQueryTableView::removeTableWindow(pWindow);
    rUndo.LeaveListAction();
    m_rController.InvalidateFeature(ID_BROWSER_EXECUTE);
    m_rController.InvalidateFeature(OJoinController::ID_UNDO);
    return bRemoved;
}

void OQueryDesignTableView::clearWindows()
{
    while (!connectionList().empty())
        OJoinTableView::removeConnection(connectionList().back().get(), true);
    while (!tableWindowMap().empty())
        OJoinTableView::removeTableWindow(tableWindowMap().begin()->second);
    Invalidate();
}

void OQueryDesignTableView::rebuildFromData()
{
    std::vector<TTableWindowData>& rTables = m_rController.getTableWindowData();
    for (size_t i = 0; i < rTables.size();)
    {
        const TTableWindowData pData = rTables[i];
        OTableWindow* pWindow = createTableWindow(pData);
        if (!pWindow->initialize())
        {
            pWindow->clearListBox();
            delete pWindow;
            rTables.erase(rTables.begin() + long(i));
            continue;
        }
        addTableWindow(pWindow);
        if (pData->positionSet())
            pWindow->placeAt(Point(pData->position().X() - scrollOffset().X(),
                                   pData->position().Y() - scrollOffset().Y()));
        else
            placeNewTableWindow(pWindow);
        pWindow->Show();
        ++i;
    }
    for (const TTableConnectionData& pData : m_rController.getConnectionData())
    {
        auto pConnection = std::make_unique<OQueryTableConnection>(this, pData);
        OJoinTableView::addConnection(std::move(pConnection));
        connectionList().back()->recomputeLines();
    }
    Invalidate();
}

void OQueryDesignTableView::onFieldDoubleClicked(OTableWindowListBox* pListBox, QvLBoxEntry* pEntry)
{
    if (!m_pGrid || m_rController.isReadOnly() || !pListBox || !pEntry)
        return;
    m_pGrid->addTableField(pListBox->tableWindow()->windowData(), pListBox->GetEntryText(pEntry),
                           OSelectionBrowseBox::APPEND_POS, false);
}

void OQueryDesignTableView::onConnectionActivated(OTableConnection* pConnection)
{
    if (!pConnection)
        return;
    DlgQryJoin aDialog(this, pConnection->connectionData(), false);
    if (aDialog.Execute() != RET_OK || m_rController.isReadOnly())
        return;
    pConnection->connectionData()->copyConnectionData(*aDialog.relationData());
    pConnection->syncLinesWithData();
    pConnection->recomputeLines();
    Invalidate();
    markModified();
    m_rController.InvalidateFeature(ID_BROWSER_EXECUTE);
}

void OQueryDesignTableView::addNewJoin()
{
    const auto pData = std::make_shared<OQueryTableConnectionData>();
    DlgQryJoin aDialog(this, pData, true);
    if (aDialog.Execute() != RET_OK)
        return;
    pData->copyConnectionData(*aDialog.relationData());
    if (!pData->referencingTableData() || !pData->referencedTableData())
        return;
    auto pConnection = std::make_unique<OQueryTableConnection>(this, pData);
    pConnection->syncLinesWithData();
    OTableConnection* pAdded = pConnection.get();
    insertConnection(std::move(pConnection), true);
    invalidateAndRecord(new OQueryAddTabConnUndoAction(this, pAdded));
}

// ---- OQueryDesignView -----------------------------------------------------------------------

OQueryDesignView::OQueryDesignView(Window* pParent, OQueryController& rController)
    : Window(pParent), m_rController(rController), m_pScroll(new OScrollWindowHelper(this)),
      m_pTableView(new OQueryDesignTableView(m_pScroll, rController)),
      m_pGrid(new OSelectionBrowseBox(this, rController)), m_pSplitter(new Splitter(this, WB_VERT))
{
    m_pTableView->setGrid(m_pGrid);
    m_pGrid->setTableView(m_pTableView);
    m_pSplitter->SetSplitHdl(LINK(this, OQueryDesignView, SplitHdl));
    m_pTableView->Show();
    m_pScroll->Show();
    m_pSplitter->Show();
    m_pGrid->Show();
}

OQueryDesignView::~OQueryDesignView()
{
    // The grid reads the table view's windows: it goes first.
    OSelectionBrowseBox* pGrid = m_pGrid;
    m_pGrid = nullptr;
    delete pGrid;
    OQueryDesignTableView* pView = m_pTableView;
    m_pTableView = nullptr;
    pView->clearWindows();
    delete pView;
    delete m_pSplitter;
}

void OQueryDesignView::initialize()
{
    m_pGrid->setHiddenRowMask(m_rController.invisibleRows());
    m_pGrid->initializeFunctions();
}

void OQueryDesignView::rebuild()
{
    m_pGrid->DeactivateCell(false);
    m_pTableView->rebuildFromData();
    m_pGrid->rebuildColumns();
}

void OQueryDesignView::Resize()
{
    const Size aSize = GetOutputSizePixel();
    const long nHeight = aSize.Height();
    long nSplit = m_rController.splitterPosition();
    if (nHeight)
    {
        // The grid shows its rows whole where the window allows, else it takes 40 %.
        const long nOptimal = m_pGrid->preferredHeight();
        if (nSplit < 0 || nSplit >= nHeight)
        {
            nSplit = nHeight - SPLITTER_HEIGHT - nOptimal;
            if (nSplit < 0 || nSplit >= nHeight)
                nSplit = long(0.6 * nHeight);
        }
        // A window resized keeps the grid's height: the tables take the change.
        const long nGrid = m_pGrid->GetSizePixel().Height();
        if (!m_bInSplitHandler && nGrid != 0)
            nSplit = nHeight - SPLITTER_HEIGHT - std::max(nGrid, nOptimal);
        if (nSplit + SPLITTER_HEIGHT > nHeight)
            nSplit = nHeight - SPLITTER_HEIGHT;
        if (nSplit <= 0)
            nSplit = long(0.2 * nHeight);
        m_rController.setSplitterPosition(sal_Int32(nSplit));
    }
    m_pSplitter->SetDragRectPixel(Rectangle(Point(0, 0), aSize));
    m_pSplitter->SetSplitPosPixel(nSplit);
    m_pScroll->SetPosSizePixel(Point(0, 0), Size(aSize.Width(), nSplit));
    m_pSplitter->SetPosSizePixel(Point(0, nSplit), Size(aSize.Width(), SPLITTER_HEIGHT));
    m_pGrid->SetPosSizePixel(
        Point(0, nSplit + SPLITTER_HEIGHT),
        Size(aSize.Width(), std::max<long>(0, aSize.Height() - nSplit - SPLITTER_HEIGHT)));
}

IMPL_LINK_NOARG(OQueryDesignView, SplitHdl)
{
    // The split is no part of what a query keeps, so moving it changes nothing to save.
    if (m_rController.isReadOnly())
        return 0;
    m_bInSplitHandler = true;
    m_rController.setSplitterPosition(sal_Int32(m_pSplitter->GetSplitPosPixel()));
    Resize();
    m_bInSplitHandler = false;
    return 0;
}

// ---- OQueryTextView -------------------------------------------------------------------------

OQueryTextView::OQueryTextView(Window* pParent, OQueryController& rController)
    : Window(pParent), m_pEdit(new OSqlEdit(this, rController, WB_BORDER))
{
    m_pEdit->Show();
}

OQueryTextView::~OQueryTextView()
{
    delete m_pEdit;
}

OUString OQueryTextView::statement() const
{
    return m_pEdit->GetText();
}

void OQueryTextView::setStatement(const OUString& rText)
{
    m_pEdit->SetText(rText);
}

void OQueryTextView::Resize()
{
    m_pEdit->SetPosSizePixel(Point(0, 0), GetOutputSizePixel());
}

void OQueryTextView::GetFocus()
{
    m_pEdit->GrabFocus();
}

// ---- OQueryPreview --------------------------------------------------------------------------

OQueryPreview::OQueryPreview(Window* pParent)
    : BrowseBox(pParent, WB_BORDER, BROWSER_HLINES | BROWSER_VLINES | BROWSER_AUTO_HSCROLL)
{
}

OQueryPreview::~OQueryPreview()
{
    if (m_nReadEvent)
        Application::RemoveUserEvent(m_nReadEvent);
}

void OQueryPreview::showRows(const orv::Reference<qdbc::XResultSet>& xRows)
{
    if (m_nReadEvent)
        Application::RemoveUserEvent(m_nReadEvent);
    m_nReadEvent = 0;
    m_xRows.clear();
    if (GetRowCount() > 0)
        RowRemoved(0, GetRowCount(), false);
    RemoveColumns();
    m_aRows.clear();
    const orv::Reference<qdbc::XResultSetMetaDataSupplier> xSupplier(xRows, orv::QUERY);
    const orv::Reference<qdbc::XResultSetMetaData> xMeta =
        xSupplier.is() ? xSupplier->getMetaData() : nullptr;
    if (!xMeta.is() || !orv::Reference<qdbc::XRow>(xRows, orv::QUERY).is())
        return;
    m_nColumns = xMeta->getColumnCount();
    for (sal_Int32 i = 1; i <= m_nColumns; ++i)
        InsertDataColumn(sal_uInt16(i), xMeta->getColumnLabel(i), PREVIEW_COLUMN_WIDTH);
    m_xRows = xRows;
    readPage();
    Invalidate();
}

void OQueryPreview::readPage()
{
    const orv::Reference<qdbc::XRow> xRow(m_xRows, orv::QUERY);
    if (!xRow.is())
        return;
    const size_t nFirst = m_aRows.size();
    while (m_aRows.size() < nFirst + PAGE_ROWS)
    {
        if (!m_xRows->next())
        {
            m_xRows.clear();
            break;
        }
        std::vector<OUString> aRow;
        for (sal_Int32 i = 1; i <= m_nColumns; ++i)
        {
            OUString aValue = xRow->getString(i);
            aRow.push_back(xRow->wasNull() ? OUString() : aValue);
        }
        m_aRows.push_back(std::move(aRow));
    }
    if (m_aRows.size() > nFirst)
        RowInserted(long(nFirst), long(m_aRows.size() - nFirst), true);
}

IMPL_LINK_NOARG(OQueryPreview, ReadMoreHdl)
{
    m_nReadEvent = 0;
    try
    {
        readPage();
    }
    catch (const qdbc::SQLException&)
    {
        // The rows read stay shown; a result that fails on reading has nothing more to give.
        cppo::logDroppedException();
        m_xRows.clear();
    }
    return 0;
}

OUString OQueryPreview::GetCellText(long nRow, sal_uInt16 nColId) const
{
    if (nRow < 0 || size_t(nRow) >= m_aRows.size() || nColId == 0 ||
        nColId > m_aRows[size_t(nRow)].size())
        return OUString();
    return m_aRows[size_t(nRow)][nColId - 1];
}

bool OQueryPreview::SeekRow(long nRow)
{
    // The last row read is in sight: the next page is read after this paint.
    if (m_xRows.is() && !m_nReadEvent && nRow >= 0 && size_t(nRow) + 1 >= m_aRows.size())
        m_nReadEvent = Application::PostUserEvent(LINK(this, OQueryPreview, ReadMoreHdl));
    m_nSeekRow = nRow;
    return nRow >= 0 && size_t(nRow) < m_aRows.size();
}

void OQueryPreview::PaintCell(OutputDevice& rDev, const Rectangle& rRect, sal_uInt16 nColId) const
{
    rDev.DrawText(rRect, GetCellText(m_nSeekRow, nColId),
                  TEXT_DRAW_LEFT | TEXT_DRAW_VCENTER | TEXT_DRAW_CLIP);
}

// ---- OQueryContainerWindow ------------------------------------------------------------------

OQueryContainerWindow::OQueryContainerWindow(
    Window* pParent, OQueryController& rController,
    const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB)
    : ODataView(pParent, rController, xORB), m_rController(rController),
      m_pDesignView(new OQueryDesignView(this, rController)),
      m_pTextView(new OQueryTextView(this, rController)), m_pPreview(new OQueryPreview(this))
{
    m_pDesignView->Hide();
    m_pTextView->Show();
    m_pPreview->Hide();
}

OQueryContainerWindow::~OQueryContainerWindow()
{
    delete m_pPreview;
    delete m_pTextView;
    delete m_pDesignView;
}

void OQueryContainerWindow::initialize()
{
    m_pDesignView->initialize();
}

bool OQueryContainerWindow::showMode(bool bGraphical, std::vector<DesignMessage>* pErrors)
{
    // The view hidden may hold the focus: the keys go to the one shown then.
    const bool bHadFocus = HasChildPathFocus();
    if (bGraphical)
    {
        if (!m_rController.fillDesignFromStatement(m_rController.statement(), pErrors))
            return false;
        m_pTextView->edit()->StopUpdateTimer();
        m_pTextView->Hide();
        m_pDesignView->Show();
    }
    else
    {
        m_pDesignView->grid()->DeactivateCell(false);
        m_pTextView->setStatement(m_rController.statement());
        m_pDesignView->Hide();
        m_pTextView->Show();
        m_pTextView->edit()->StartUpdateTimer();
    }
    m_bGraphical = bGraphical;
    Rectangle aPlayground(Point(0, 0), GetOutputSizePixel());
    resizeDocumentView(aPlayground);
    if (bHadFocus)
        GetFocus();
    return true;
}

OUString OQueryContainerWindow::currentStatement()
{
    return m_bGraphical ? m_rController.composeFromDesign() : m_pTextView->statement();
}

bool OQueryContainerWindow::commitPendingEdit()
{
    return !m_bGraphical || m_pDesignView->grid()->commitPendingEdit();
}

Edit* OQueryContainerWindow::focusedEdit() const
{
    if (!m_bGraphical)
        return m_pTextView->edit()->HasFocus() ? m_pTextView->edit() : nullptr;
    auto* pCell = dynamic_cast<qvt::EditCellController*>(m_pDesignView->grid()->Controller().get());
    return pCell && pCell->GetEditWindow().HasFocus() ? &pCell->GetEditWindow() : nullptr;
}

void OQueryContainerWindow::applyReadOnly(bool bReadOnly)
{
    m_pTextView->edit()->SetReadOnly(bReadOnly);
    m_pDesignView->grid()->applyReadOnly(bReadOnly);
}

void OQueryContainerWindow::showPreview(bool bShow)
{
    m_bPreviewShown = bShow;
    if (bShow)
        m_pPreview->Show();
    else
        m_pPreview->Hide();
    Rectangle aPlayground(Point(0, 0), GetOutputSizePixel());
    resizeDocumentView(aPlayground);
}

void OQueryContainerWindow::resizeDocumentView(Rectangle& rPlayground)
{
    const Point aTopLeft = rPlayground.TopLeft();
    Size aSize = rPlayground.GetSize();
    if (m_bPreviewShown)
    {
        const long nPreview = aSize.Height() / 3;
        aSize.Height() -= nPreview;
        m_pPreview->SetPosSizePixel(Point(aTopLeft.X(), aTopLeft.Y() + aSize.Height()),
                                    Size(aSize.Width(), nPreview));
    }
    m_pDesignView->SetPosSizePixel(aTopLeft, aSize);
    m_pTextView->SetPosSizePixel(aTopLeft, aSize);
}

void OQueryContainerWindow::GetFocus()
{
    if (m_bGraphical)
        m_pDesignView->grid()->GrabFocus();
    else
        m_pTextView->GrabFocus();
}

} // namespace dared
