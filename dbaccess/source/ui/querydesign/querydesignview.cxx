// The windows of the query designer: design view, text view, preview and their container.
#include <querydesign/querydesignview.hxx>

#include <querydesign/querycontroller.hxx>
#include <awtbridge/orvhelper.hxx>
#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/frame/XFrame.hxx>
#include <com/tav/quor/frame/XFrameTree.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XEventListener.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <querydesign/queryjoindlg.hxx>
#include <misc/moduledbu.hxx>
#include <misc/windowtools.hxx>

#include <uitools/undo.hxx>

#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaData.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaDataSupplier.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <cppo/exception.hxx>
#include <cppo/implbase.hxx>
#include <guikit/outdev.hxx>
#include <guikit/svapp.hxx>
#include <guikit/taskpanelist.hxx>

#include <algorithm>

namespace dared
{

namespace qdbc = com::tav::quor::qdbc;
using rtl::OUString;

namespace
{
// In pixels. Resize takes this strip off the height before it shares the rest between tables and
// grid.
constexpr long SPLITTER_HEIGHT = 5;
} // namespace

// ---- OQueryDesignTableView ------------------------------------------------------------------

OQueryDesignTableView::OQueryDesignTableView(Window* pParent, OQueryController& rController)
    : OQueryTableView(pParent), m_rController(rController)
{
    setController(&rController);
}

// The alias is read from the window's data while the window still exists, so the grid's fields are
// deleted before the base class takes the window away. A null window or a read-only design gives
// false and leaves no undo entry.
bool OQueryDesignTableView::removeTableWindow(OTableWindow* pWindow)
{
    if (!pWindow || m_rController.isReadOnly())
        return false;
    // The window's fields go with it, undone in one step.
    QfxUndoManager& rUndo = m_rController.getUndoMgr();
    // There is no return between this call and LeaveListAction; one added there would leave the
    // list action open and draw later edits into the same undo step.
    rUndo.EnterListAction(ModuleResString(STR_QUERY_UNDO_TABWINDELETE), OUString());
    if (m_pGrid)
        m_pGrid->deleteFieldsOfAlias(pWindow->windowData()->windowName());
    const bool bRemoved = OQueryTableView::removeTableWindow(pWindow);
    rUndo.LeaveListAction();
    m_rController.InvalidateFeature(ID_BROWSER_EXECUTE);
    m_rController.InvalidateFeature(OJoinController::ID_UNDO);
    return bRemoved;
}

// Names the OJoinTableView versions explicitly, so this class's removeTableWindow is not run: no
// undo list is opened and the grid's fields stay. Both loops end only because each call takes an
// entry out of its container.
void OQueryDesignTableView::clearWindows()
{
    // Lines go before windows, because a line is drawn between two windows and must not outlive
    // them.
    while (!connectionList().empty())
        OJoinTableView::removeConnection(connectionList().back().get(), true);
    while (!tableWindowMap().empty())
        OJoinTableView::removeTableWindow(tableWindowMap().begin()->second);
    Invalidate();
}

void OQueryDesignTableView::rebuildFromData()
{
    // A reference to the controller's own list, so the erase below takes a table that fails to
    // initialize out of the design itself, not just out of the display.
    std::vector<TTableWindowData>& rTables = m_rController.getTableWindowData();
    // The index moves on only when a window was kept, since an erase shifts the next entry into
    // the current place. With three tables of which the second fails, index 1 is erased, the third
    // table slides to index 1 and is handled next, and the loop ends at size 2.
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
        // Stored positions count from the origin of the scrolled area, while placeAt gets one
        // relative to what is visible: a stored X of 300 with the view scrolled by 100 places the
        // window at 200.
        if (pData->positionSet())
            pWindow->placeAt(Point(pData->position().X() - scrollOffset().X(),
                                   pData->position().Y() - scrollOffset().Y()));
        else
            placeNewTableWindow(pWindow);
        pWindow->Show();
        ++i;
    }
    // Lines come after all windows, as their ends are computed from windows already placed.
    for (const TTableConnectionData& pData : m_rController.getConnectionData())
    {
        auto pConnection = std::make_unique<OQueryTableConnection>(this, pData);
        OJoinTableView::addConnection(std::move(pConnection));
        // pConnection is empty after the move, so the line just added is reached through the end
        // of the list.
        connectionList().back()->recomputeLines();
    }
    Invalidate();
}

void OQueryDesignTableView::onFieldDoubleClicked(OTableWindowListBox* pListBox, QvLBoxEntry* pEntry)
{
    if (!m_pGrid || m_rController.isReadOnly() || !pListBox || !pEntry)
        return;
    // The alias comes from the window's data and the field name from the entry's text; APPEND_POS
    // asks for a new place at the end rather than a given column.
    m_pGrid->addTableField(pListBox->tableWindow()->windowData(), pListBox->GetEntryText(pEntry),
                           OSelectionBrowseBox::APPEND_POS, false);
}

// The dialog also opens for a read-only design, to look at the join, but its result is then
// dropped. The connection's data is written only after OK, so Cancel leaves it as it was.
void OQueryDesignTableView::onConnectionActivated(OTableConnection* pConnection)
{
    if (!pConnection)
        return;
    DlgQryJoin aDialog(this, pConnection->connectionData(), false);
    if (aDialog.Execute() != RET_OK || m_rController.isReadOnly())
        return;
    pConnection->connectionData()->copyConnectionData(*aDialog.relationData());
    // The lines are matched to the new data first and their coordinates computed second; the other
    // way round would compute coordinates for the old lines.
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
    // A join needs a table at both ends. If either is missing, nothing was inserted yet and the
    // new data simply goes out of scope.
    if (!pData->referencingTableData() || !pData->referencedTableData())
        return;
    auto pConnection = std::make_unique<OQueryTableConnection>(this, pData);
    pConnection->syncLinesWithData();
    // Taken before the move empties the unique_ptr, because the undo action needs to know the
    // connection it belongs to.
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
    // Grid and table view know each other through plain pointers, set once both exist. The table
    // view is created as a child of m_pScroll, so m_pScroll has to stay declared before it in the
    // class.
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
    // The member is cleared before the delete, so that grid() gives null, not a half-destroyed
    // grid, to code that runs meanwhile.
    m_pGrid = nullptr;
    delete pGrid;
    OQueryDesignTableView* pView = m_pTableView;
    m_pTableView = nullptr;
    // The grid is gone by now. clearWindows does not touch it, whereas removeTableWindow would
    // reach for it through m_pGrid.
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
    // The cell editor is closed before the columns it sits in are made anew.
    m_pGrid->DeactivateCell(false);
    m_pTableView->rebuildFromData();
    m_pGrid->rebuildColumns();
}

// Finds the split in steps: the stored position, a default if that is out of range, the grid's
// present height if it has one, then the limits. With height 600, preferred grid height 200, no
// grid height yet and a stored -1, the split is 600 - 5 - 200 = 395. With a preferred height of
// 700 that would be -105, so 360 is taken.
void OQueryDesignView::Resize()
{
    const Size aSize = GetOutputSizePixel();
    const long nHeight = aSize.Height();
    long nSplit = m_rController.splitterPosition();
    // At height zero there is nothing to share out, and the stored position must not be
    // overwritten by a meaningless one.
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
        // Skipped while dragging, where the stored position is the one wanted, and before the grid
        // has a height. A grid of 250 in a window grown to 700 gives 700 - 5 - 250 = 445. In a
        // window shrunk to 240 the result is -15, and the limit below turns it into 48, a fifth of
        // the height.
        if (!m_bInSplitHandler && nGrid != 0)
            nSplit = nHeight - SPLITTER_HEIGHT - std::max(nGrid, nOptimal);
        if (nSplit + SPLITTER_HEIGHT > nHeight)
            nSplit = nHeight - SPLITTER_HEIGHT;
        if (nSplit <= 0)
            nSplit = long(0.2 * nHeight);
        // The rows above take their room for a while only: the split the query keeps is the
        // design's own, unless it is dragged meanwhile.
        if (!m_bBelowPreview || m_bInSplitHandler)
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
    // Tells Resize to take the position just stored and to keep it even below the preview. Without
    // the flag, dragging to 300 in a window of 600 with a grid of 200 would spring back to 395.
    // Resize runs within this call, so the flag can be reset right after it.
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

// ---- OQueryContainerWindow ------------------------------------------------------------------

namespace
{
// The preview's window: the focus it gets goes on to the browser shown in it.
class OBeamer : public Window
{
public:
    explicit OBeamer(Window* pParent) : Window(pParent, WB_BORDER) {}
    void GetFocus() override
    {
        // Without a child window there is nothing to pass the focus to, and the preview's window
        // keeps it.
        if (GetChildCount() > 0)
            GetChild(0)->GrabFocus();
    }
};

// Tells the window when the preview's frame is disposed from elsewhere.
class PreviewFrameListener : public cppo::WeakImplHelper<com::tav::quor::lang::XEventListener>
{
public:
    explicit PreviewFrameListener(OQueryContainerWindow& rWindow) : m_pWindow(&rWindow) {}
    // Called by the window when it drops the preview itself, so that a frame still holding this
    // listener no longer reaches the window.
    void forget() { m_pWindow = nullptr; }
    void disposing(const com::tav::quor::lang::EventObject&) override
    {
        SolarMutexGuard aGuard;
        if (OQueryContainerWindow* pWindow = m_pWindow)
        {
            // Cleared before the call, since previewFrameGone leads into dropPreview, which lets
            // go of this listener; the local copy serves for the call.
            m_pWindow = nullptr;
            pWindow->previewFrameGone();
        }
    }

private:
    // Not owned; null once the window has let go or the frame's end has been reported.
    OQueryContainerWindow* m_pWindow;
};
} // namespace

OQueryContainerWindow::OQueryContainerWindow(
    Window* pParent, OQueryController& rController,
    const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB)
    : ODataView(pParent, rController, xORB), m_rController(rController),
      m_pDesignView(new OQueryDesignView(this, rController)),
      m_pTextView(new OQueryTextView(this, rController)),
      m_pPreviewSplitter(new Splitter(this, WB_VERT))
{
    // The text is shown first, in step with m_bGraphical starting as false.
    m_pDesignView->Hide();
    m_pTextView->Show();
    m_pPreviewSplitter->SetSplitHdl(LINK(this, OQueryContainerWindow, PreviewSplitHdl));
    m_pPreviewSplitter->Hide();
}

OQueryContainerWindow::~OQueryContainerWindow()
{
    // Comes first because it still uses the splitter, and because the frame must be disposed while
    // its container window exists.
    dropPreview();
    delete m_pPreviewSplitter;
    delete m_pTextView;
    delete m_pDesignView;
}

void OQueryContainerWindow::initialize()
{
    m_pDesignView->initialize();
}

// The design is filled before any view is switched, so on false the text stays visible and
// m_bGraphical unchanged.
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
        // The text comes from the controller, not from the design on screen; changes in the design
        // show up here only if the controller's statement already has them.
        m_pTextView->setStatement(m_rController.statement());
        m_pDesignView->Hide();
        m_pTextView->Show();
        m_pTextView->edit()->StartUpdateTimer();
    }
    // Set before GetFocus, which chooses the view by it.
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
    // The cast gives null both when no cell is being edited and when the cell's controller is not
    // an edit field, so both cases end in nullptr.
    auto* pCell = dynamic_cast<qvt::EditCellController*>(m_pDesignView->grid()->Controller().get());
    return pCell && pCell->GetEditWindow().HasFocus() ? &pCell->GetEditWindow() : nullptr;
}

void OQueryContainerWindow::applyReadOnly(bool bReadOnly)
{
    // Both views are set, the hidden one too, so showMode need not repeat it.
    m_pTextView->edit()->SetReadOnly(bReadOnly);
    m_pDesignView->grid()->applyReadOnly(bReadOnly);
}

// While a preview is open its frame is returned again and xCreator is not looked at. Otherwise
// window, frame, listener and layout are made in that order; a failure to get the frame undoes the
// window and returns an empty reference.
orv::Reference<com::tav::quor::frame::XComponentLoader>
OQueryContainerWindow::openPreview(const orv::Reference<orv::XInterface>& xCreator)
{
    namespace beans = com::tav::quor::beans;
    namespace lang = com::tav::quor::lang;
    namespace frame = com::tav::quor::frame;
    if (m_xPreviewFrame.is())
        return m_xPreviewFrame;
    m_pBeamer = new OBeamer(this);
    const orv::Reference<lang::XInitialization> xFrame(
        getORB()->createInstance(u"com.tav.quor.frame.Frame"), orv::QUERY);
    m_xPreviewFrame.set(xFrame, orv::QUERY);
    if (!xFrame.is() || !m_xPreviewFrame.is())
    {
        // No frame, no preview: the views keep the whole window.
        m_xPreviewFrame.clear();
        delete m_pBeamer;
        m_pBeamer = nullptr;
        return {};
    }
    xFrame->initialize({orv::Any(beans::NamedValue(
                            u"ContainerWindow", orv::Any(ZAVOrvHelper::GetInterface(m_pBeamer)))),
                        orv::Any(beans::NamedValue(u"ParentFrame", orv::Any(xCreator)))});
    // The designer's frame finds the preview among its own by that name.
    if (const orv::Reference<frame::XFrameTree> xTree{xFrame, orv::QUERY})
        xTree->setName(PREVIEW_FRAME_NAME);
    if (const orv::Reference<frame::XFrameTree> xParent{xCreator, orv::QUERY})
        xParent->appendFrame(orv::Reference<frame::XFrame>(xFrame, orv::QUERY));
    if (const orv::Reference<lang::XComponent> xGoes{xFrame, orv::QUERY})
    {
        // Kept in a member so that dropPreview can call forget on it.
        m_xPreviewListener = new PreviewFrameListener(*this);
        xGoes->addEventListener(m_xPreviewListener);
    }
    // F6 goes between the rows and the design.
    CallTaskPaneListMember(this, m_pBeamer, &TaskPaneList::AddWindow);
    CallTaskPaneListMember(this, this, &TaskPaneList::AddWindow);
    m_pBeamer->Show();
    // Zero makes resizeDocumentView choose a third afresh, whatever height an earlier preview was
    // dragged to.
    m_nPreviewHeight = 0;
    m_pPreviewSplitter->Show();
    Rectangle aPlayground(Point(0, 0), GetOutputSizePixel());
    resizeDocumentView(aPlayground);
    return m_xPreviewFrame;
}

// Also works when there is no preview, as the destructor needs. The listener is told to forget
// first; otherwise the dispose below would report back and start this method again from within.
void OQueryContainerWindow::dropPreview()
{
    if (auto* pListener = static_cast<PreviewFrameListener*>(m_xPreviewListener.get()))
        pListener->forget();
    m_xPreviewListener.clear();
    // The browser in the frame goes before the window it shows in.
    if (m_xPreviewFrame.is())
    {
        const orv::Reference<com::tav::quor::lang::XComponent> xFrame(m_xPreviewFrame, orv::QUERY);
        // Cleared before dispose, so hasPreview is already false for code that runs during it.
        m_xPreviewFrame.clear();
        try
        {
            if (xFrame.is())
                xFrame->dispose();
        }
        catch (const orv::RuntimeException&)
        {
            // A browser that went with its connection has nothing left to let go.
            cppo::logDroppedException();
        }
    }
    if (m_pBeamer)
    {
        // Takes back both AddWindow calls of openPreview while the preview's window still exists.
        CallTaskPaneListMember(this, m_pBeamer, &TaskPaneList::RemoveWindow);
        CallTaskPaneListMember(this, this, &TaskPaneList::RemoveWindow);
    }
    delete m_pBeamer;
    m_pBeamer = nullptr;
    m_pPreviewSplitter->Hide();
}

void OQueryContainerWindow::forgetPreview()
{
    dropPreview();
    // dropPreview does no layout of its own, because the destructor uses it too; here the views
    // have to be given the freed space.
    Rectangle aPlayground(Point(0, 0), GetOutputSizePixel());
    resizeDocumentView(aPlayground);
}

void OQueryContainerWindow::previewFrameGone()
{
    // Done before the feature is invalidated, so that its new state is read with the preview
    // already gone.
    forgetPreview();
    // Nobody asked the controller: the Preview command's check mark follows here.
    m_rController.InvalidateFeature(ID_QUERY_PREVIEW);
}

void OQueryContainerWindow::resizeDocumentView(Rectangle& rPlayground)
{
    Point aTopLeft = rPlayground.TopLeft();
    Size aSize = rPlayground.GetSize();
    if (m_pBeamer)
    {
        // The rows take a third of the height above the views until the splitter is moved.
        const long nGap = LogicToPixel(Size(0, 3), MapMode(MAP_APPFONT)).Height();
        if (m_nPreviewHeight <= 0)
            m_nPreviewHeight = long(aSize.Height() * 0.33);
        // Only the local value is limited; the wanted height is kept for when the window grows
        // again. With 300 wanted, a gap of 6 and a height of 200, the preview gets 194 and the
        // views nothing; at 900 it is back to 300. The inner max keeps the upper bound from
        // falling below zero, which clamp does not allow.
        const long nPreview =
            std::clamp<long>(m_nPreviewHeight, 0, std::max<long>(0, aSize.Height() - nGap));
        m_pBeamer->SetPosSizePixel(aTopLeft, Size(aSize.Width(), nPreview));
        m_pPreviewSplitter->SetDragRectPixel(Rectangle(aTopLeft, aSize));
        m_pPreviewSplitter->SetSplitPosPixel(aTopLeft.Y() + nPreview);
        m_pPreviewSplitter->SetPosSizePixel(Point(aTopLeft.X(), aTopLeft.Y() + nPreview),
                                            Size(aSize.Width(), nGap));
        aTopLeft.Y() += nPreview + nGap;
        aSize.Height() = std::max<long>(0, aSize.Height() - nPreview - nGap);
    }
    // Set before the new size, because the design view's Resize reads it to decide whether to
    // store the split.
    m_pDesignView->setBelowPreview(m_pBeamer != nullptr);
    m_pDesignView->SetPosSizePixel(aTopLeft, aSize);
    m_pTextView->SetPosSizePixel(aTopLeft, aSize);
}

IMPL_LINK_NOARG(OQueryContainerWindow, PreviewSplitHdl)
{
    if (!m_pBeamer)
        return 0;
    // The splitter's position counts from the container's top, so the preview's own top is taken
    // off. At least 1 is kept, as 0 would make the layout choose a third again: a splitter dragged
    // to the very top gives 1.
    m_nPreviewHeight =
        std::max<long>(1, m_pPreviewSplitter->GetSplitPosPixel() - m_pBeamer->GetPosPixel().Y());
    Rectangle aPlayground(Point(0, 0), GetOutputSizePixel());
    resizeDocumentView(aPlayground);
    return 0;
}

void OQueryContainerWindow::GetFocus()
{
    if (m_bGraphical)
        m_pDesignView->grid()->GrabFocus();
    else
        m_pTextView->GrabFocus();
}

} // namespace dared
