// The data browser's view: the grid, and for the table and query browser the data source tree
// beside it.
#include <browser/brwview.hxx>

#include <control/dbtreelistbox.hxx>
#include <browser/sbagrid.hxx>

#include <awtbridge/orvhelper.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XChild.hxx>
#include <com/tav/quor/form/XLoadable.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <cppo/exception.hxx>
#include <cppo/implbase.hxx>
#include <dataaccess/rowset.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/event.hxx>
#include <guikit/split.hxx>

namespace dared
{

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;

// ---- DBTreeView -----------------------------------------------------------------------------

DBTreeView::DBTreeView(Window* pParent, const orv::Reference<lang::XMultiServiceFactory>& xORB,
                       WinBits nStyle)
    : Window(pParent, nStyle),
      m_pTreeListBox(new DBTreeListBox(this, xORB, WB_TABSTOP | WB_BORDER, true))
{
    m_pTreeListBox->EnableInplaceEditing(true);
    m_pTreeListBox->SetHelpId(HELP_ID);
    m_pTreeListBox->Show();
}

DBTreeView::~DBTreeView()
{
    // The list box is a child window of this one, so it goes here in the destructor body, while
    // the Window base it hangs on still exists.
    delete m_pTreeListBox;
    m_pTreeListBox = nullptr;
}

void DBTreeView::setExpandingHandler(const Link& rHdl)
{
    m_pTreeListBox->SetPreExpandHandler(rHdl);
}

void DBTreeView::setSelectionHandler(const Link& rHdl)
{
    m_pTreeListBox->SetSelChangeHdl(rHdl);
}

void DBTreeView::setCopyRequestHandler(const Link& rHdl)
{
    m_pTreeListBox->setCopyHandler(rHdl);
}

void DBTreeView::setPasteRequestHandler(const Link& rHdl)
{
    m_pTreeListBox->setPasteHandler(rHdl);
}

void DBTreeView::Resize()
{
    Window::Resize();
    m_pTreeListBox->SetPosSizePixel(Point(0, 0), GetOutputSizePixel());
}

void DBTreeView::GetFocus()
{
    Window::GetFocus();
    m_pTreeListBox->GrabFocus();
}

// ---- OrvDataBrowserView ---------------------------------------------------------------------

// The grid peer tells the view that it and its window are gone.
class GridDisposalListener : public cppo::WeakImplHelper<lang::XEventListener>
{
public:
    // The view is held by a plain pointer, so it has to call releaseView before it dies; the peer
    // may hold the listener longer than the view lives.
    explicit GridDisposalListener(OrvDataBrowserView& rView) : m_pView(&rView) {}
    void disposing(const lang::EventObject&) override
    {
        if (m_pView)
            m_pView->onComponentDisposed();
    }
    void releaseView() { m_pView = nullptr; }

private:
    // Not owned. Null after releaseView, which turns a later disposing call into a no-op.
    OrvDataBrowserView* m_pView;
};

OrvDataBrowserView::OrvDataBrowserView(Window* pParent, IController& rController,
                                       const orv::Reference<lang::XMultiServiceFactory>& xORB)
    : ODataView(pParent, rController, xORB)
{
}

OrvDataBrowserView::~OrvDataBrowserView()
{
    // The member is cleared before the delete so that a layout run from here on finds no splitter.
    // installTreeView below ends in such a Resize, and resizeDocumentView tests m_pSplitter before
    // it touches the bar.
    Splitter* pSplitter = m_pSplitter;
    m_pSplitter = nullptr;
    delete pSplitter;
    // Deletes the tree through the same path as a replacement does. Its closing Resize may still
    // place the grid, because the grid control is disposed further down.
    installTreeView(nullptr);
    delete m_pStatusLine;
    m_pStatusLine = nullptr;
    // Cuts the listener off before the grid control is disposed. Otherwise the peer's disposal
    // would call back into a view that is already being destroyed.
    onComponentDisposed();
    try
    {
        if (m_xGridControl.is())
            m_xGridControl->dispose(); // the peer deletes the grid window
        if (const orv::Reference<lang::XComponent> xContainer{m_xControlContainer, orv::QUERY};
            xContainer.is())
            xContainer->dispose();
    }
    catch (const orv::Exception&)
    {
        // The view goes whatever its controls say.
        cppo::logDroppedException();
    }
    m_xGridControl.clear();
    m_xControlContainer.clear();
}

void OrvDataBrowserView::ConstructGrid(
    const orv::Reference<com::tav::quor::awt::XControlModel>& xModel)
{
    if (m_xGridControl.is())
        return;
    Construct();
    m_xControlContainer = ZAVOrvHelper::CreateControlContainer();
    m_xGridControl = new QbaXGridControl(getORB());
    try
    {
        m_xGridControl->setModel(xModel);
        // This view's own window is handed over as the parent, which makes the grid a child of the
        // view.
        m_xGridControl->createPeer({}, ZAVOrvHelper::GetInterface(this));
        // Stays empty when the model has no property set or its "Name" holds no string; the grid
        // is then added under the empty name.
        rtl::OUString aName;
        if (const orv::Reference<com::tav::quor::beans::XPropertySet> xProps{xModel, orv::QUERY};
            xProps.is())
            xProps->getPropertyValue(u"Name") >>= aName;
        m_xControlContainer->addControl(aName, m_xGridControl.get());
    }
    catch (const orv::Exception&)
    {
        // Besides disposing the half-made grid, the reference is cleared because the test at the
        // top goes by it: a later call can then build a new grid instead of returning early.
        m_xGridControl->dispose();
        m_xGridControl.clear();
        throw;
    }
    // Drops any cached window so that getGridWindow looks behind the new peer and registers the
    // disposal listener there. The Resize after it gives the new grid its place beside the tree.
    m_pGrid = nullptr;
    getGridWindow();
    Resize();
}

QbaGridControl* OrvDataBrowserView::getGridWindow() const
{
    // Without a cached window the peer is asked again on each call, so a call that comes before
    // the peer exists gets null and a later one can still succeed.
    if (m_pGrid || !m_xGridControl.is())
        return m_pGrid;
    const orv::Reference<com::tav::quor::awt::XWindowPeer> xPeer = m_xGridControl->getPeer();
    QbaXGridPeer* pPeer = QbaXGridPeer::peerFromInterface(xPeer);
    if (!pPeer)
        return nullptr;
    m_pGrid = pPeer->GetAs<QbaGridControl>();
    if (m_pGrid)
    {
        // Registered in the same step that fills the cache, so a cached window has a listener that
        // will clear it. The const_cast is needed because this lookup is const while the listener
        // has to change the view.
        auto* pListener = new GridDisposalListener(const_cast<OrvDataBrowserView&>(*this));
        m_xGridListener = pListener;
        static_cast<lang::XComponent*>(pPeer)->addEventListener(m_xGridListener);
    }
    return m_pGrid;
}

// Reached from two sides: from the listener when the peer goes first, and from the destructor when
// the view goes first. The listener is released before the reference is dropped, since the peer
// may still hold it and call it later.
void OrvDataBrowserView::onComponentDisposed()
{
    if (auto* pListener = static_cast<GridDisposalListener*>(m_xGridListener.get()))
        pListener->releaseView();
    m_xGridListener.clear();
    m_pGrid = nullptr;
}

void OrvDataBrowserView::installTreeView(DBTreeView* pTree)
{
    if (pTree == m_pTreeView)
        return;
    // The member is switched before the old tree is deleted, so focus or layout calls arriving
    // during the deletion see the new tree and not the dying one.
    DBTreeView* pOld = m_pTreeView;
    m_pTreeView = pTree;
    // A view destroyed before took its children, the tree among them, along.
    if (Window::IsAlive(pOld))
        delete pOld;
    Resize();
}

void OrvDataBrowserView::installSplitter(Splitter* pSplitter)
{
    m_pSplitter = pSplitter;
    // The splitter must not be null. The handler is set first and then called directly, so the
    // first placement takes the same path as a later drag by the user.
    m_pSplitter->SetSplitHdl(LINK(this, OrvDataBrowserView, onSplitterMoved));
    onSplitterMoved(m_pSplitter);
}

IMPL_LINK(OrvDataBrowserView, onSplitterMoved, Splitter*, pSplitter)
{
    // The dragged split position becomes the bar's real x position while y is kept. This has to
    // precede Resize, because resizeDocumentView reads the division between tree and grid from the
    // bar's position.
    pSplitter->SetPosPixel(Point(pSplitter->GetSplitPosPixel(), pSplitter->GetPosPixel().Y()));
    Resize();
    return 0;
}

void OrvDataBrowserView::showStatusText(const rtl::OUString& rText)
{
    if (rText.isEmpty())
    {
        hideStatusText();
        return;
    }
    if (!m_pStatusLine)
        m_pStatusLine = new FixedText(this);
    m_pStatusLine->SetText(rText);
    m_pStatusLine->Show();
    // The visible line takes its height from the tree, so the layout is redone before Update has
    // the result painted.
    Resize();
    Update();
}

void OrvDataBrowserView::hideStatusText()
{
    // A line that is missing or already hidden costs no new layout, so this may be called
    // repeatedly.
    if (!m_pStatusLine || !m_pStatusLine->IsVisible())
        return;
    m_pStatusLine->Hide();
    Resize();
    Update();
}

sal_Int32 OrvDataBrowserView::viewToModelColumnPos(sal_uInt16 nViewPos) const
{
    const QbaGridControl* pGrid = getGridWindow();
    if (!pGrid)
        return -1;
    // Goes in two steps, from the view position to the column's id and from the id to the model
    // position, because the order shown can differ from the model's.
    return pGrid->GetModelColumnPos(pGrid->GetColumnIdFromViewPos(nViewPos));
}

bool OrvDataBrowserView::isGridFocusAllowed() const
{
    QbaGridControl* pGrid = getGridWindow();
    if (!pGrid || !m_xGridControl.is())
        return false;
    // A grid that already has the focus keeps it, whatever the state of its rows, and the form is
    // not asked.
    if (pGrid->HasChildPathFocus())
        return true;
    // The rows belong to the parent of the grid's model. A parent that can be loaded answers for
    // itself; a missing parent passes both tests below and gives false.
    const orv::Reference<com::tav::quor::container::XChild> xModel(m_xGridControl->getModel(),
                                                                   orv::QUERY);
    const orv::Reference<orv::XInterface> xParent = xModel.is() ? xModel->getParent() : nullptr;
    if (const orv::Reference<com::tav::quor::form::XLoadable> xLoadable{xParent, orv::QUERY};
        xLoadable.is())
        return xLoadable->isLoaded();
    // A plain row set is loaded once it ran its command.
    const auto* pRowSet = dynamic_cast<const dataaccess::ORowSet*>(xParent.get());
    return pRowSet && pRowSet->getColumnCount() > 0;
}

void OrvDataBrowserView::GetFocus()
{
    ODataView::GetFocus();
    // A visible tree without the focus comes first. When the tree already has it, the code goes on
    // to the grid, so a repeated call moves from tree to grid; if the grid may not take the focus,
    // the tree gets it back.
    if (m_pTreeView && m_pTreeView->IsVisible() && !m_pTreeView->HasChildPathFocus())
    {
        m_pTreeView->GrabFocus();
        return;
    }
    QbaGridControl* pGrid = getGridWindow();
    if (!pGrid || !m_xGridControl.is())
        return;
    if (!pGrid->HasChildPathFocus() && isGridFocusAllowed())
        pGrid->GrabFocus();
    else if (m_pTreeView && m_pTreeView->IsVisible())
        m_pTreeView->GrabFocus();
}

long OrvDataBrowserView::PreNotify(NotifyEvent& rEvent)
{
    // While the grid may not take the focus, both keys go to the base class like other input.
    if (rEvent.GetType() == EVENT_KEYINPUT && isGridFocusAllowed())
    {
        const sal_uInt16 nCode = rEvent.GetKeyEvent()->GetKeyCode().GetFullCode();
        if (nCode == KEY_CTRL_SHIFT_E || nCode == KEY_SHIFT_TAB)
        {
            QbaGridControl* pGrid = getGridWindow();
            if (m_pTreeView && pGrid && m_pTreeView->HasChildPathFocus())
                pGrid->GrabFocus();
            else if (m_pTreeView && pGrid && pGrid->HasChildPathFocus())
                m_pTreeView->GrabFocus();
            // The key counts as handled even when neither tree nor grid held the focus and nothing
            // moved.
            return 1;
        }
    }
    return ODataView::PreNotify(rEvent);
}

void OrvDataBrowserView::resizeDocumentView(Rectangle& rPlayground)
{
    const Point aPos = rPlayground.TopLeft();
    const Size aSize = rPlayground.GetSize();
    long nSplitX = 0;
    long nSplitWidth = 0;
    if (m_pTreeView && m_pTreeView->IsVisible() && m_pSplitter)
    {
        nSplitX = m_pSplitter->GetPosPixel().X();
        nSplitWidth = m_pSplitter->GetOutputSizePixel().Width();
        // The right edge is checked first, then the left. In an area 1000 wide starting at 0, a
        // bar 20 wide at 990 moves back to 980. A bar still at 0, such as one not yet placed, goes
        // to 0 + 1000 * 0.2 = 200, and the grid then starts at 220 with a width of 780.
        if (nSplitX + nSplitWidth > aSize.Width())
            nSplitX = aSize.Width() - nSplitWidth;
        if (nSplitX <= aPos.X())
            nSplitX = aPos.X() + long(aSize.Width() * 0.2);
        Size aTreeSize(nSplitX, aSize.Height());
        if (m_pStatusLine && m_pStatusLine->IsVisible())
        {
            const long nStatusHeight =
                LogicToPixel(Size(0, GetTextHeight() + 2), MapMode(MAP_APPFONT)).Height();
            // The line sits at the bottom under the tree with two pixels free on either side: for
            // a split at 200 it starts at 2 and is 196 wide. The tree loses the line's height just
            // below, so the two do not overlap.
            m_pStatusLine->SetPosSizePixel(
                Point(aPos.X() + 2, aPos.Y() + aSize.Height() - nStatusHeight),
                Size(nSplitX - 4, nStatusHeight));
            aTreeSize.Height() -= nStatusHeight;
        }
        m_pTreeView->SetPosSizePixel(aPos, aTreeSize);
        m_pSplitter->SetPosSizePixel(Point(nSplitX, aPos.Y()), Size(nSplitWidth, aSize.Height()));
        // Limits the dragging of the bar to the area being laid out.
        m_pSplitter->SetDragRectPixel(rPlayground);
    }
    // With no tree laid out both split values are still 0, and the grid gets the full width.
    if (QbaGridControl* pGrid = getGridWindow())
        pGrid->SetPosSizePixel(Point(nSplitX + nSplitWidth, aPos.Y()),
                               Size(aSize.Width() - nSplitWidth - nSplitX, aSize.Height()));
    // The whole area is used up, so an empty rectangle at its lower right corner is handed back.
    // The position is set first because BottomRight depends on the size that the next line takes
    // away.
    rPlayground.SetPos(rPlayground.BottomRight());
    rPlayground.SetSize(Size(0, 0));
}

} // namespace dared
