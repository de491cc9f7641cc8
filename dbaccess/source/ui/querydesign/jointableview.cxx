// The join view with its table windows, their field lists and the connections between them.
#include <querydesign/jointableview.hxx>

#include <querydesign/joincontroller.hxx>
#include <querydesign/joinundo.hxx>
#include <querydesign/joinviewaccess.hxx>
#include <misc/imageprovider.hxx>
#include <misc/objecttools.hxx>

#include <awtbridge/accwindow.hxx>

#include <com/tav/quor/container/XContainer.hxx>
#include <com/tav/quor/container/XContainerListener.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdb/application/DatabaseObject.hxx>
#include <com/tav/quor/qdbcx/KeyType.hxx>
#include <cppo/exception.hxx>
#include <cppo/implbase.hxx>
#include <dbcommon/dbexception.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/event.hxx>
#include <guikit/help.hxx>
#include <guikit/menu.hxx>
#include <guikit/svapp.hxx>
#include <uitools/undo.hxx>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace dared
{

namespace orv = com::tav::quor::orv;
namespace qdbc = com::tav::quor::qdbc;
using rtl::OUString;

// Rounds to the nearest pixel, halves away from zero: 120 at a zoom of 3/2 becomes 180, and 5 at
// 1/2 becomes 3. The result goes by the zoom of the window passed in, so that window's zoom must
// be set before sizes are worked out with it.
long zoomed(const Window& rWindow, long n)
{
    return std::lround(double(n) * double(rWindow.GetZoom()));
}

void OZoomedFont::applyTo(Window& rWindow) const
{
    if (rWindow.GetZoom() == Fraction(1, 1))
        return rWindow.SetFont(m_aBase);
    // Scaling starts from the unscaled base font on each call, so zoom steps do not add up: a
    // height of 10 is 20 at zoom 2 and then 5 at zoom 1/2, not 10.
    Font aFont = m_aBase;
    // A font without a height is drawn 12 points high.
    const long nHeight =
        m_aBase.GetHeight()
            ? m_aBase.GetHeight()
            : OutputDevice::LogicToLogic(Size(0, 12), MapMode(MAP_POINT), MapMode(MAP_PIXEL))
                  .Height();
    aFont.SetSize(Size(0, zoomed(rWindow, nHeight)));
    rWindow.SetFont(aFont);
}

namespace
{
/** What a field drag carries: only who is dragging what. */
class OJoinExchObj : public TransferableHelper
{
public:
    OJoinExchObj(const OJoinDragInfo& rSource, bool bFirstEntry)
        : m_aSource(rSource), m_bFirstEntry(bFirstEntry)
    {
    }
    const OJoinDragInfo& source() const { return m_aSource; }
    /** The drag info behind a transferable of ours; empty for any other. */
    static OJoinDragInfo sourceDescription(
        const orv::Reference<com::tav::quor::datatransfer::XTransferable>& xTransferable)
    {
        // The cast finds the object itself, which works for drags started in this process. A
        // transferable without an implementation here, or one of another class, gives null and
        // with it an empty source.
        const auto* pObject =
            dynamic_cast<OJoinExchObj*>(TransferableHelper::GetImplementation(xTransferable));
        return pObject ? pObject->m_aSource : OJoinDragInfo();
    }

protected:
    void AddSupportedFormats() override
    {
        // The second format marks a drag that began on the "*" row.
        // OTableWindowListBox::AcceptDrop refuses drags that offer it, since "*" is no field a
        // connection could start from.
        AddFormat(OTableWindowListBox::FORMAT_JOIN_FIELD);
        if (m_bFirstEntry)
            AddFormat(OTableWindowListBox::FORMAT_JOIN_ALL_FIELDS);
    }
    // No data is handed over. The true for the field format merely confirms it; the receiver gets
    // the dragged field from the object through sourceDescription.
    bool GetData(sal_uInt32 nFormat) override
    {
        return nFormat == OTableWindowListBox::FORMAT_JOIN_FIELD;
    }
    void DragFinished(sal_Int8) override
    {
        // The list posts its repaint, then the source is dropped so that this object no longer
        // points to a list or an entry that may go. From here on sourceDescription gives an empty
        // source, which is why ExecuteDrop copies it during the drop.
        if (m_aSource.pListBox)
            m_aSource.pListBox->dragFinished();
        m_aSource = OJoinDragInfo();
    }

private:
    OJoinDragInfo m_aSource;
    bool m_bFirstEntry;
};

bool offers(const std::vector<sal_uInt32>& rFormats, sal_uInt32 nFormat)
{
    return std::find(rFormats.begin(), rFormats.end(), nFormat) != rFormats.end();
}
} // namespace

// ---- the field list ----------------------------------------------------------------------

OTableWindowListBox::OTableWindowListBox(OTableWindow* pParent)
    : QvTreeListBox(pParent, WB_TABSTOP | WB_BORDER), DropTargetHelper(this), m_pTabWin(pParent)
{
}

// OJoinExchObj is known in this source file alone; through this function other drop targets can
// learn which field of which list is being dragged.
OJoinDragInfo OTableWindowListBox::draggedField(
    const orv::Reference<com::tav::quor::datatransfer::XTransferable>& xTransferable)
{
    return OJoinExchObj::sourceDescription(xTransferable);
}

OTableWindowListBox::~OTableWindowListBox()
{
    // Posted events carry a plain pointer to this list. One left in the queue would run doDrop or
    // afterDrag on a deleted object.
    if (m_nDropEvent)
        Application::RemoveUserEvent(m_nDropEvent);
    if (m_nAfterDragEvent)
        Application::RemoveUserEvent(m_nAfterDragEvent);
}

// Returns the first row with the given text, or null. Names are compared exactly when the database
// keeps the case of quoted identifiers, otherwise without regard to ASCII case, so "ID" then finds
// "id". The connection lines look up their rows through this each time they are recalculated.
QvLBoxEntry* OTableWindowListBox::findEntryByText(const OUString& rText) const
{
    // Also the answer without a controller or a connection: case is then ignored.
    bool bCase = false;
    try
    {
        OJoinController* pController = m_pTabWin->joinView()->controller();
        if (pController && pController->getConnection().is())
            bCase =
                pController->getConnection()->getMetaData()->supportsMixedCaseQuotedIdentifiers();
    }
    catch (const qdbc::SQLException&)
    {
        // When the database cannot say how it treats case, no row is found. The line then ends at
        // the title area rather than at a field that might be the wrong one.
        cppo::logDroppedException();
        return nullptr;
    }
    for (QvLBoxEntry* pEntry = First(); pEntry; pEntry = Next(pEntry))
    {
        const OUString aText = GetEntryText(pEntry);
        if (bCase ? aText == rText : aText.equalsIgnoreAsciiCase(rText))
            return pEntry;
    }
    return nullptr;
}

void OTableWindowListBox::Command(const CommandEvent& rCEvt)
{
    if (rCEvt.GetCommand() == COMMAND_CONTEXTMENU)
        return m_pTabWin->Command(rCEvt);
    if (rCEvt.GetCommand() != COMMAND_STARTDRAG)
        return QvTreeListBox::Command(rCEvt);
    // A design that is read-only or without a connection starts no drag. MouseMove notices this
    // because no running drag exists afterwards. A view without a controller allows the drag.
    OJoinController* pController = m_pTabWin->joinView()->controller();
    if (pController && (pController->isReadOnly() || !pController->isConnected()))
        return;
    // A start from the keyboard or from the empty area below the rows has no row under the
    // pointer; the selected one is dragged then.
    QvLBoxEntry* pEntry = GetEntry(rCEvt.GetMousePosPixel());
    if (!pEntry)
        pEntry = FirstSelected();
    if (!pEntry)
        return;
    Select(pEntry);
    // fillListBox puts the "*" row first when the window shows it, so the first row counts as "all
    // fields" under that condition alone.
    const bool bFirstEntry = pEntry == First() && m_pTabWin->windowData()->showAll();
    const rtl::Reference<OJoinExchObj> xDrag = new OJoinExchObj({this, pEntry}, bFirstEntry);
    xDrag->StartDrag(this, DND_ACTION_LINK);
}

void OTableWindowListBox::MouseButtonDown(const MouseEvent& rMEvt)
{
    QvTreeListBox::MouseButtonDown(rMEvt);
    // The press merely arms the drag; MouseMove starts it once the pointer has gone far enough. A
    // double click or a press beside the rows does not arm it.
    m_bMayDrag = rMEvt.IsLeft() && rMEvt.GetClicks() == 1 && GetEntry(rMEvt.GetPosPixel());
    m_aPressPos = rMEvt.GetPosPixel();
}

// This list itself is left out as a target, so a field cannot be dropped on the list it comes
// from.
DropTargetHelper* OTableWindowListBox::dropTargetAt(const Point& rScreen)
{
    DropTargetHelper* pTarget = DropTargetHelper::FindDropTargetAt(this, rScreen);
    return pTarget == static_cast<DropTargetHelper*>(this) ? nullptr : pTarget;
}

// Does for the possible targets what a drag by the system would do: the target left behind gets a
// leaving event, so that it can take back its row selection, and the one under the pointer gets
// the position in its own coordinates. Called from MouseMove while the mouse is captured here.
void OTableWindowListBox::dragMovedTo(const Point& rScreen)
{
    TransferableHelper* pDrag = TransferableHelper::GetRunningDrag();
    if (!pDrag)
        return;
    const std::vector<sal_uInt32> aFormats =
        TransferableDataHelper(orv::Reference<com::tav::quor::datatransfer::XTransferable>(pDrag))
            .GetFormats();
    DropTargetHelper* pTarget = dropTargetAt(rScreen);
    Window* pOver = pTarget ? pTarget->GetDropWindow() : nullptr;
    // The window noted at the last move may have been destroyed since, so it is checked to be
    // alive before it is looked up as a target.
    if (m_pDragOver && m_pDragOver != pOver && Window::IsAlive(m_pDragOver))
        if (DropTargetHelper* pLeft = DropTargetHelper::FindDropTarget(m_pDragOver))
            pLeft->AcceptDrop(AcceptDropEvent{DND_ACTION_LINK, Point(), true, aFormats});
    m_pDragOver = pOver;
    if (pTarget)
        pTarget->AcceptDrop(
            AcceptDropEvent{DND_ACTION_LINK, pOver->ScreenToOutputPixel(rScreen), false, aFormats});
}

void OTableWindowListBox::MouseMove(const MouseEvent& rMEvt)
{
    constexpr long DRAG_DISTANCE = 4;
    const Point aPos = rMEvt.GetPosPixel();
    if (m_bDragging)
    {
        dragMovedTo(OutputToScreenPixel(aPos));
        return;
    }
    // The distance is the sum of both directions: 2 right and 2 down make 4 and start nothing, 3
    // right and 2 down make 5 and start the drag. A slightly shaky click thus stays a click.
    if (m_bMayDrag && rMEvt.IsLeft() &&
        std::abs(aPos.X() - m_aPressPos.X()) + std::abs(aPos.Y() - m_aPressPos.Y()) > DRAG_DISTANCE)
    {
        m_bMayDrag = false;
        // The position of the press is passed on, not the present one, so the field that was
        // pressed is dragged even when the pointer is already over the next row.
        Command(CommandEvent(m_aPressPos, COMMAND_STARTDRAG, true));
        // Command may have refused the drag. The mouse is captured just for a drag that really
        // runs, since MouseButtonUp releases it for such a drag alone.
        m_bDragging = TransferableHelper::GetRunningDrag() != nullptr;
        if (m_bDragging)
            CaptureMouse();
        return;
    }
    QvTreeListBox::MouseMove(rMEvt);
}

void OTableWindowListBox::MouseButtonUp(const MouseEvent& rMEvt)
{
    m_bMayDrag = false;
    if (!m_bDragging)
        return QvTreeListBox::MouseButtonUp(rMEvt);
    // The state of the drag is reset before the drop is carried out, so whatever the drop sets off
    // finds this list no longer dragging.
    m_bDragging = false;
    m_pDragOver = nullptr;
    ReleaseMouse();
    // The target under the pointer (another window's field list, the grid) takes the drop;
    // elsewhere the drag ends without one.
    const Point aScreen = OutputToScreenPixel(rMEvt.GetPosPixel());
    DropTargetHelper* pTarget = dropTargetAt(aScreen);
    Window* pWindow = pTarget ? pTarget->GetDropWindow() : nullptr;
    // Without a target the action is DND_ACTION_NONE, which ends the running drag with nothing
    // dropped. With one, the target's ExecuteDrop gets the position in its own coordinates.
    TransferableHelper::DropRunningDrag(pWindow,
                                        pWindow ? pWindow->ScreenToOutputPixel(aScreen) : Point(),
                                        pWindow ? DND_ACTION_LINK : DND_ACTION_NONE);
}

void OTableWindowListBox::StateChanged(StateChangedType nType)
{
    QvTreeListBox::StateChanged(nType);
    if (nType != STATE_CHANGE_ZOOM)
        return;
    // The list keeps its own font for this, so its rows grow with the zoom and the row heights the
    // lines are computed from change with them.
    m_aFont.applyTo(*this);
    Invalidate();
}

void OTableWindowListBox::KeyInput(const KeyEvent& rKEvt)
{
    const KeyCode& rCode = rKEvt.GetKeyCode();
    // The window sees the key first, for Ctrl+arrow and Ctrl+Shift+arrow. For other keys it
    // returns false but resets its movement speed, so the call must stay ahead of the Delete
    // check.
    if (m_pTabWin->handleKeyInput(rKEvt))
        return;
    if (rCode.GetCode() == KEY_DELETE && !rCode.GetModifier())
    {
        // The view may delete the window, and this list with it.
        m_pTabWin->joinView()->onWindowDeleteKey(m_pTabWin);
        return;
    }
    QvTreeListBox::KeyInput(rKEvt);
}

void OTableWindowListBox::GetFocus()
{
    QvTreeListBox::GetFocus();
    m_pTabWin->setActive(true);
}

void OTableWindowListBox::LoseFocus()
{
    QvTreeListBox::LoseFocus();
    // Deactivating the window also takes back the selection in this list, so selected fields do
    // not stay behind when the focus moves on.
    m_pTabWin->setActive(false);
}

bool OTableWindowListBox::DoubleClickHdl()
{
    if (QvLBoxEntry* pEntry = GetCurEntry())
        m_pTabWin->joinView()->onFieldDoubleClicked(this, pEntry);
    return false;
}

// Called again for each movement over the list. Besides answering whether a drop is possible, it
// selects the row under the pointer as feedback, and ExecuteDrop can fall back on that selection.
sal_Int8 OTableWindowListBox::AcceptDrop(const AcceptDropEvent& rEvt)
{
    [[maybe_unused]] const auto& [nAction, aPos, bLeaving, aFormats] = rEvt;
    // Drags other than of a field, and those of the "*" row, are refused before the selection is
    // touched.
    if (!offers(aFormats, FORMAT_JOIN_FIELD) || offers(aFormats, FORMAT_JOIN_ALL_FIELDS))
        return DND_ACTION_NONE;
    if (bLeaving)
    {
        // The search begins anew after each row because deselecting changes what is selected; the
        // loop ends when nothing is left.
        for (QvLBoxEntry* p = FirstSelected(); p; p = FirstSelected())
            Select(p, false);
        return DND_ACTION_NONE;
    }
    QvLBoxEntry* pEntry = GetEntry(aPos);
    if (!pEntry)
        return DND_ACTION_NONE;
    // Near an edge the list moves a line, so a field out of sight can be reached.
    constexpr long EDGE = 6;
    const long nHeight = GetOutputSizePixel().Height();
    short nScroll = 0;
    // In a list 200 pixels high, a pointer at 194 or below brings up the next row if there is one,
    // and a pointer above 6 goes back a row unless the list is at its top.
    if (aPos.Y() >= nHeight - EDGE && Next(pEntry))
        nScroll = -1;
    else if (aPos.Y() < EDGE && GetTopPos() > 0)
        nScroll = 1;
    if (nScroll)
    {
        ScrollOutputArea(nScroll);
        // The lines end at the rows, which moved.
        m_pTabWin->joinView()->Invalidate(INVALIDATE_NOCHILDREN);
        // After scrolling another row lies under the pointer, and that one is to be selected.
        if (QvLBoxEntry* pNow = GetEntry(aPos))
            pEntry = pNow;
    }
    for (QvLBoxEntry* p = FirstSelected(); p; p = NextSelected(p))
        if (p != pEntry)
            Select(p, false);
    Select(pEntry);
    // The "*" row is shown as selected while the pointer is over it but takes no connection.
    if (m_pTabWin->windowData()->showAll() && pEntry == First())
        return DND_ACTION_NONE;
    return DND_ACTION_LINK;
}

sal_Int8 OTableWindowListBox::ExecuteDrop(const ExecuteDropEvent& rEvt)
{
    [[maybe_unused]] const auto& [nDropAction, aDropPos, xTransferable] = rEvt;
    TransferableHelper* pHelper = TransferableHelper::GetImplementation(xTransferable);
    if (!pHelper || !pHelper->IsDataFormatSupported(FORMAT_JOIN_FIELD))
        return DND_ACTION_NONE;
    QvLBoxEntry* pEntry = GetEntry(aDropPos);
    if (!pEntry)
        pEntry = FirstSelected();
    // Source and target are copied now because the drag object forgets its source when the drag
    // finishes, while doDrop runs later. A null entry is allowed here; doDrop checks for it.
    m_aDropDest = {this, pEntry};
    m_aDropSource = OJoinExchObj::sourceDescription(xTransferable);
    // The connection is made after the drop returned, outside the drag's own event.
    if (m_nDropEvent)
        Application::RemoveUserEvent(m_nDropEvent);
    // At most one drop event is pending: an earlier one was removed above, and the number is kept
    // so that the destructor can remove this one.
    m_nDropEvent = Application::PostUserEvent(Link(this, &OTableWindowListBox::doDrop));
    return DND_ACTION_LINK;
}

long OTableWindowListBox::doDrop(void* pThis, void*)
{
    auto* pSelf = static_cast<OTableWindowListBox*>(pThis);
    // Cleared first, as the event is used up. The destructor would otherwise try to remove an
    // event that no longer exists.
    pSelf->m_nDropEvent = 0;
    try
    {
        if (pSelf->m_aDropSource.pListBox && pSelf->m_aDropDest.pEntry)
            pSelf->m_pTabWin->joinView()->addConnection(pSelf->m_aDropSource, pSelf->m_aDropDest);
    }
    catch (const qdbc::SQLException& e)
    {
        // This runs from the event loop, with no caller that could handle a database error, so the
        // error is shown through the controller.
        if (OJoinController* pController = pSelf->m_pTabWin->joinView()->controller())
            pController->showError(dbtools::SQLExceptionInfo(e));
    }
    return 0;
}

// Called by the drag object when the drag ends. The repaint is posted rather than done at once,
// and a request still waiting is replaced, so one repaint follows.
void OTableWindowListBox::dragFinished()
{
    if (m_nAfterDragEvent)
        Application::RemoveUserEvent(m_nAfterDragEvent);
    m_nAfterDragEvent = Application::PostUserEvent(Link(this, &OTableWindowListBox::afterDrag));
}

long OTableWindowListBox::afterDrag(void* pThis, void*)
{
    auto* pSelf = static_cast<OTableWindowListBox*>(pThis);
    pSelf->m_nAfterDragEvent = 0;
    // Repaints the view without its children: the lines are drawn by the view, while the lists
    // look after themselves.
    pSelf->m_pTabWin->joinView()->Invalidate(INVALIDATE_NOCHILDREN);
    return 0;
}

// ---- the table window --------------------------------------------------------------------

// Hears a table's columns change for the window that lists them.
class OTableWindowColumnsListener
    : public cppo::WeakImplHelper<com::tav::quor::container::XContainerListener>
{
public:
    explicit OTableWindowColumnsListener(OTableWindow* pWindow) : m_pWindow(pWindow) {}
    // The columns collection holds a reference to the listener and may keep it longer than the
    // window lives. With the pointer cleared, later notifications do nothing.
    void forgetWindow() { m_pWindow = nullptr; }
    void elementInserted(const com::tav::quor::container::ContainerEvent&) override { tell(); }
    void elementRemoved(const com::tav::quor::container::ContainerEvent&) override { tell(); }
    void elementReplaced(const com::tav::quor::container::ContainerEvent&) override { tell(); }
    void disposing(const com::tav::quor::lang::EventObject&) override {}

private:
    // What exactly changed does not matter, since the window reads its whole column list anew.
    // Insertion, removal and replacement therefore come to the same call.
    void tell()
    {
        if (m_pWindow)
            m_pWindow->columnsChanged();
    }
    OTableWindow* m_pWindow;
};

namespace
{
// The title of a table window and the icon before it: pressed, they take the window along
// with the mouse.
template <class Base> class OTableWindowHandle : public Base
{
public:
    explicit OTableWindowHandle(OTableWindow* pParent)
        : Base(pParent), m_pTabWin(pParent), m_aFont(*this)
    {
    }
    void MouseButtonDown(const MouseEvent& rMEvt) override
    {
        if (!rMEvt.IsLeft())
            return Base::MouseButtonDown(rMEvt);
        OJoinTableView* pView = m_pTabWin->joinView();
        if (rMEvt.GetClicks() == 2)
        {
            // A double click fits the window to its contents and starts no move, so the mouse is
            // not captured for it.
            m_pTabWin->fitToContents();
            return;
        }
        pView->deselectConnection(pView->selectedConnection());
        // The view needs the point in its own coordinates, so the places of the handle and of the
        // window are added: (10,5) in a title at (20,5) of a window at (100,50) is (130,60) in the
        // view.
        const Point aInView = rMEvt.GetPosPixel() + Base::GetPosPixel() + m_pTabWin->GetPosPixel();
        pView->startWindowMove(m_pTabWin, aInView);
    }
    void Command(const CommandEvent& rCEvt) override
    {
        // The window has the menu, so a click on its title or icon opens the same one as a click
        // on its list.
        if (rCEvt.GetCommand() == COMMAND_CONTEXTMENU)
            return m_pTabWin->Command(rCEvt);
        Base::Command(rCEvt);
    }
    void StateChanged(StateChangedType nType) override
    {
        Base::StateChanged(nType);
        if (nType != STATE_CHANGE_ZOOM)
            return;
        m_aFont.applyTo(*this);
        // The control lays itself out again for the changed font.
        Base::Resize();
    }

private:
    OTableWindow* m_pTabWin;
    OZoomedFont m_aFont;
};
using OTableWindowTitle = OTableWindowHandle<FixedText>;
using OTableWindowIcon = OTableWindowHandle<FixedImage>;
} // namespace

OTableWindow::OTableWindow(OJoinTableView* pParent, const TTableWindowData& pData)
    : Window(pParent, 0), m_pData(pData)
{
    // The zoom comes before the size because resizeTo scales the minimum size by this window's
    // zoom. The stored position is independent of scrolling, so the view's offset is taken off to
    // get the pixel position. An unset position or size is left for the view to choose.
    SetZoom(pParent->GetZoom());
    if (m_pData->positionSet())
        placeAt(Point(m_pData->position().X() - pParent->scrollOffset().X(),
                      m_pData->position().Y() - pParent->scrollOffset().Y()));
    if (m_pData->sizeSet())
        resizeTo(m_pData->size());
    // The function holds a plain pointer to this window; the destructor takes it away again. The
    // accessible object is made when it is first asked for.
    awtbridge::SetWindowAccessibleMaker(this, [this] { return accessible(); });
}

OTableWindow::~OTableWindow()
{
    // Listener and accessible object are counted by reference and can outlive the window. Each is
    // told to forget it here, and the maker, which captured the window, is removed.
    stopListeningToColumns();
    awtbridge::SetWindowAccessibleMaker(this, {});
    awtbridge::SetWindowAccessible(this, {});
    if (m_xAccessible.is())
        m_xAccessible->clearTableWindow();
}

// Made on first use and kept, so callers get the same object for the life of the window.
orv::Reference<com::tav::quor::accessibility::XAccessible> OTableWindow::accessible()
{
    if (!m_xAccessible.is())
        m_xAccessible = new OTableWindowAccess(this);
    return m_xAccessible.get();
}

OJoinTableView* OTableWindow::joinView() const
{
    return static_cast<OJoinTableView*>(GetParent());
}

// May be called again, and rebind does so. The controls are made once, the listener is attached
// while there is none, and title, icon and rows are set anew on each call. The position does not
// matter here; the layout at the end needs the controls to exist.
bool OTableWindow::initialize()
{
    if (!m_pListBox)
    {
        m_pIcon = new OTableWindowIcon(this);
        m_pTitle = new OTableWindowTitle(this);
        m_pListBox = new OTableWindowListBox(this);
        m_pListBox->SetSelectionMode(QV_MULTIPLE_SELECTION);
        m_pTitle->SetZoom(GetZoom());
        m_pListBox->SetZoom(GetZoom());
    }
    m_pTitle->SetText(m_pData->windowName());
    m_pTitle->Show();
    // The icon says whether the window shows a table, a view or a query.
    OJoinController* pController = joinView()->controller();
    ImageProvider aImages(pController ? pController->getConnection()
                                      : orv::Reference<qdbc::XConnection>());
    Image aImage, aImageHC;
    aImages.getImages(m_pData->composedName(),
                      m_pData->isQuery() ? com::tav::quor::qdb::application::DatabaseObject::QUERY
                                         : com::tav::quor::qdb::application::DatabaseObject::TABLE,
                      aImage, aImageHC);
    const bool bDark = GetDisplayBackground().GetColor().IsDark();
    // On a dark background the high-contrast picture is used if there is one, otherwise the normal
    // one. Without a picture the icon is hidden and Resize gives its room to the title.
    m_pIcon->SetImage(bDark && !!aImageHC ? aImageHC : aImage);
    m_pIcon->Show(!!m_pIcon->GetImage());
    m_pListBox->Show();
    clearListBox();
    const bool bOk = fillListBox();
    if (!m_xColumnsListener.is())
    {
        // Not each collection of columns can report changes. One that cannot is shown as it is now
        // and is read again by rebind.
        const orv::Reference<com::tav::quor::container::XContainer> xContainer(
            m_pData->getColumns(), orv::QUERY);
        if (xContainer.is())
        {
            m_xColumnsListener = new OTableWindowColumnsListener(this);
            xContainer->addContainerListener(m_xColumnsListener.get());
        }
    }
    for (QvLBoxEntry* p = m_pListBox->FirstSelected(); p; p = m_pListBox->NextSelected(p))
        m_pListBox->Select(p, false);
    // Places the controls. The Resize calls that came before they were made returned without a
    // layout.
    Resize();
    return bOk;
}

void OTableWindow::clearListBox()
{
    if (m_pListBox)
        m_pListBox->Clear();
}

// Fills the list from nothing, so it can be repeated without doubling rows. The list box must
// exist: initialize makes it before calling, and columnsChanged checks for it. The "*" row has to
// stay first, because dragging and dropping recognise it by its place.
bool OTableWindow::fillListBox()
{
    clearListBox();
    if (m_pData->showAll())
        m_pListBox->InsertEntry(OUString(u"*"));
    const orv::Reference<com::tav::quor::container::XNameAccess> xColumns = m_pData->getColumns();
    // Without a collection of columns the list is left with at most the "*" row, and that counts
    // as success.
    if (!xColumns.is())
        return true;
    // The columns of the first primary key are marked.
    m_aKeyColumns.clear();
    try
    {
        const auto aPrimary =
            GetKeyColumnCollections(m_pData->getKeys(), com::tav::quor::qdbcx::KeyType::PRIMARY);
        if (!aPrimary.empty())
            for (const OUString& rName : aPrimary.front()->getElementNames())
                m_aKeyColumns.push_back(rName);
    }
    catch (const orv::Exception&)
    {
        // A table whose keys cannot be read shows its fields unmarked.
        cppo::logDroppedException();
    }
    const bool bDark = m_pListBox->GetDisplayBackground().GetColor().IsDark();
    const Image aKey = ImageProvider::getKeyImage(bDark);
    for (const OUString& rName : xColumns->getElementNames())
    {
        // Names are compared exactly, since both lists come from the same table. The remembered
        // key names also answer isKeyField later.
        if (std::find(m_aKeyColumns.begin(), m_aKeyColumns.end(), rName) != m_aKeyColumns.end())
            m_pListBox->InsertEntry(rName, aKey);
        else
            m_pListBox->InsertEntry(rName);
    }
    return true;
}

// Called by the list as it gains or loses the focus. An active window has a bold title and is
// noted by the view, which gives the focus back to it later; one that becomes inactive loses its
// selected fields.
void OTableWindow::setActive(bool bActive)
{
    m_bActive = bActive;
    if (m_pTitle)
    {
        Font aFont = m_pTitle->GetControlFont();
        aFont.SetWeight(bActive ? WEIGHT_BOLD : WEIGHT_NORMAL);
        m_pTitle->SetControlFont(aFont);
        m_pTitle->Invalidate();
    }
    if (bActive)
        joinView()->noteActiveWindow(this);
    else if (m_pListBox)
        for (QvLBoxEntry* p = m_pListBox->FirstSelected(); p; p = m_pListBox->FirstSelected())
            m_pListBox->Select(p, false);
}

void OTableWindow::RequestHelp(const HelpEvent& rHEvt)
{
    const OUString& rName = m_pData->composedName();
    if (m_pTitle && !rName.isEmpty())
    {
        // The composed name is shown over the title, where the shorter window name may not tell
        // two tables apart. Elsewhere in the window the usual help applies.
        const Rectangle aTitle = m_pTitle->GetWindowExtentsRelative(nullptr);
        if (aTitle.IsInside(rHEvt.GetMousePosPixel()))
        {
            if (rHEvt.GetMode() & HELPMODE_BALLOON)
                Help::ShowBalloon(this, aTitle.Center(), rName);
            else
                Help::ShowQuickHelp(this, aTitle, rName);
            return;
        }
    }
    Window::RequestHelp(rHEvt);
}

// Must run while the data still return the collection the listener was added to. After the data
// are bound to another connection, getColumns could give a different one and the listener would
// stay on the old.
void OTableWindow::stopListeningToColumns()
{
    if (!m_xColumnsListener.is())
        return;
    m_xColumnsListener->forgetWindow();
    const orv::Reference<com::tav::quor::container::XContainer> xContainer(m_pData->getColumns(),
                                                                           orv::QUERY);
    if (xContainer.is())
        xContainer->removeContainerListener(m_xColumnsListener.get());
    m_xColumnsListener.clear();
}

void OTableWindow::rebind(const orv::Reference<qdbc::XConnection>& xConnection)
{
    // The order matters: first the listener leaves the old columns, then the data are bound to the
    // new connection, then initialize fills the list and, finding no listener, attaches a new one.
    // columnsChanged at the end brings the lines to the new rows.
    stopListeningToColumns();
    m_pData->initialize(xConnection, m_pData->isQuery());
    initialize();
    columnsChanged();
}

// Reached from the listener and from rebind. Before initialize there is no list to fill and
// nothing happens.
void OTableWindow::columnsChanged()
{
    if (!m_pListBox)
        return;
    fillListBox();
    // The lines end at rows that may have moved or gone.
    for (const std::unique_ptr<OTableConnection>& pConnection : joinView()->connectionList())
        if (pConnection->isConnectedTo(this))
            pConnection->recomputeLines();
    joinView()->Invalidate(INVALIDATE_NOCHILDREN);
}

// Compares the row's text with the key names fillListBox collected. A null entry is no key field,
// and neither is the "*" row unless a key column had that name.
bool OTableWindow::isKeyField(const QvLBoxEntry* pEntry) const
{
    return pEntry && std::find(m_aKeyColumns.begin(), m_aKeyColumns.end(), pEntry->GetText()) !=
                         m_aKeyColumns.end();
}

// Tells which edges a point in the window is close enough to drag. Flags add up at the corners: in
// a window of 100 by 80, the point (2,79) gives left and bottom. 0 means the inside, where no
// resize starts.
sal_uInt16 OTableWindow::sizingFlags(const Point& rPos) const
{
    constexpr long nGrip = 4;
    const Size aOut = GetOutputSizePixel();
    sal_uInt16 nFlags = 0;
    if (rPos.X() < nGrip)
        nFlags |= SIZING_LEFT;
    if (rPos.Y() < nGrip)
        nFlags |= SIZING_TOP;
    if (rPos.X() > aOut.Width() - nGrip)
        nFlags |= SIZING_RIGHT;
    if (rPos.Y() > aOut.Height() - nGrip)
        nFlags |= SIZING_BOTTOM;
    return nFlags;
}

// The rectangle a resize would give with the pointer at this place. Edges without a flag stay
// where they are, and dragged ones stop at the border of the view: a left edge pulled to -10 ends
// at 0. The minimum size is not applied here but by resizeTo at the end.
Rectangle OTableWindow::sizingRect(sal_uInt16 nFlags, const Point& rViewPos,
                                   const Size& rOutput) const
{
    Rectangle aRect(GetPosPixel(), GetSizePixel());
    if (nFlags & SIZING_TOP)
        aRect.Top() = (std::max(rViewPos.Y(), 0L));
    if (nFlags & SIZING_BOTTOM)
        aRect.Bottom() = (std::min(rViewPos.Y(), rOutput.Height()));
    if (nFlags & SIZING_RIGHT)
        aRect.Right() = (std::min(rViewPos.X(), rOutput.Width()));
    if (nFlags & SIZING_LEFT)
        aRect.Left() = (std::max(rViewPos.X(), 0L));
    return aRect;
}

// Returns true when the key was used, and then the list does not see it. Keys other than
// Ctrl+arrow, and those in a read-only design, return false and set the speed back to single
// pixels.
bool OTableWindow::handleKeyInput(const KeyEvent& rKEvt)
{
    const KeyCode& rCode = rKEvt.GetKeyCode();
    const sal_uInt16 nCode = rCode.GetCode();
    const bool bArrow =
        nCode == KEY_UP || nCode == KEY_DOWN || nCode == KEY_LEFT || nCode == KEY_RIGHT;
    OJoinTableView* pView = joinView();
    OJoinController* pController = pView->controller();
    if (!rCode.IsMod1() || !bArrow || rCode.IsMod2() || (pController && pController->isReadOnly()))
    {
        m_nMoveCount = 0;
        m_nMoveStep = 1;
        return false;
    }
    // The step is taken before the counter below goes up, so a change of speed shows with the next
    // key press.
    const long dx = nCode == KEY_LEFT ? -m_nMoveStep : nCode == KEY_RIGHT ? m_nMoveStep : 0;
    const long dy = nCode == KEY_UP ? -m_nMoveStep : nCode == KEY_DOWN ? m_nMoveStep : 0;
    const Point aPixel = GetPosPixel();
    const Size aSize = GetSizePixel();
    if (rCode.IsShift())
    {
        // Ctrl+Shift+arrow: the right or bottom edge moves, within the view.
        const Size aNew(aSize.Width() + dx, aSize.Height() + dy);
        const Size aOut = pView->GetOutputSizePixel();
        if (aPixel.X() + aNew.Width() <= aOut.Width() &&
            aPixel.Y() + aNew.Height() <= aOut.Height())
        {
            resizeTo(aNew);
            // resizeTo may hold the window at its minimum size. Nothing changed then, and no undo
            // action is recorded.
            if (GetSizePixel() != aSize)
            {
                pView->onTableWindowSized(this, aPixel, aSize);
                for (const auto& pConnection : pView->connectionList())
                    pConnection->recomputeLines();
            }
        }
        return true;
    }
    // Ctrl+arrow: the window moves, faster while the key is held.
    const Point aOffset = pView->scrollOffset();
    // The new place in the design, scrolling included. The scrolled-away part to the left and
    // above may thus be entered, but a move beyond the design's origin is refused and resets the
    // speed.
    const Point aNewPlace(aPixel.X() + aOffset.X() + dx, aPixel.Y() + aOffset.Y() + dy);
    if (aNewPlace.X() < 0 || aNewPlace.Y() < 0)
    {
        m_nMoveCount = 0;
        m_nMoveStep = 1;
        return true;
    }
    // After a reset the first five presses move 1 pixel, the next eleven 10 pixels and those after
    // that 20. From the sixteenth on the counter is put to 20, so it does not grow while the key
    // is held.
    if (++m_nMoveCount == 5)
        m_nMoveStep = 10;
    else if (m_nMoveCount > 15)
    {
        m_nMoveStep = 20;
        m_nMoveCount = 20;
    }
    // Taken before placeAt overwrites it; the undo action needs the former position.
    const Point aOld = m_pData->position();
    placeAt(Point(aPixel.X() + dx, aPixel.Y() + dy));
    pView->scrollIntoView(m_pData->position(), m_pData->size());
    for (const auto& pConnection : pView->connectionList())
        pConnection->recomputeLines();
    pView->onTableWindowMoved(this, aOld);
    return true;
}

void OTableWindow::fitToContents()
{
    if (!m_pListBox || !m_pTitle)
        return;
    // The height is what the window needs around its list plus room for the rows and two more: a
    // window of 120 with a list of 80, rows of 15 and 6 entries becomes 120 - 80 + 15 * 8 = 160.
    // resizeTo raises the result to the minimum size where needed.
    const Size aSize(m_pTitle->GetTextWidth(m_pTitle->GetText()) + 20,
                     GetSizePixel().Height() - m_pListBox->GetSizePixel().Height() +
                         m_pListBox->GetEntryHeight() * long(m_pListBox->GetEntryCount() + 2));
    if (aSize == GetSizePixel())
        return;
    resizeTo(aSize);
    OJoinTableView* pView = joinView();
    for (const auto& pConnection : pView->connectionList())
        pConnection->recomputeLines();
    pView->markModified();
    pView->Invalidate(INVALIDATE_NOCHILDREN);
}

void OTableWindow::Command(const CommandEvent& rCEvt)
{
    OJoinController* pController = joinView()->controller();
    // The menu is for the mouse alone, and for a design that can be changed. Other cases go to the
    // base class. Choosing Delete may destroy this window, so nothing may use it after the menu.
    if (rCEvt.GetCommand() != COMMAND_CONTEXTMENU || !rCEvt.IsMouseEvent() ||
        (pController && (pController->isReadOnly() || !pController->isConnected())))
        return Window::Command(rCEvt);
    PopupMenu aMenu;
    aMenu.InsertItem(MENU_DELETE, u"~Delete");
    const Point aPos = GetPointerPosPixel();
    // The view decides what removing a window means (and may ask first).
    if (aMenu.Execute(this, aPos) == MENU_DELETE)
        joinView()->onWindowDeleteKey(this);
}

void OTableWindow::MouseButtonDown(const MouseEvent& rMEvt)
{
    // A left press near an edge hands the resize to the view, which captures the mouse and gets
    // the movements from then on.
    const sal_uInt16 nFlags = rMEvt.IsLeft() ? sizingFlags(rMEvt.GetPosPixel()) : 0;
    if (nFlags)
        joinView()->startWindowResize(this, nFlags);
    Window::MouseButtonDown(rMEvt);
}

// Takes a pixel position in the view and stores the one in the design: pixel (30,40) in a view
// scrolled by (100,0) is stored as (130,40). Moves go through here so that the shown and the
// stored place agree.
void OTableWindow::placeAt(const Point& rPixel)
{
    const Point aOffset = joinView()->scrollOffset();
    m_pData->setPosition(Point(rPixel.X() + aOffset.X(), rPixel.Y() + aOffset.Y()));
    SetPosPixel(rPixel);
}

// The size that is stored is the one after the minimum was applied, so data and window agree.
// Callers that care whether anything changed compare the window's size before and after.
void OTableWindow::resizeTo(const Size& rSize)
{
    const Size aSize(std::max(rSize.Width(), zoomed(*this, MIN_WIDTH)),
                     std::max(rSize.Height(), zoomed(*this, MIN_HEIGHT)));
    m_pData->setSize(aSize);
    SetSizePixel(aSize);
}

void OTableWindow::Resize()
{
    Window::Resize();
    if (!m_pTitle || !m_pListBox)
        return;
    const Size aOut = GetOutputSizePixel();
    const long nBorder = zoomed(*this, 5);
    // A hidden icon counts as 0 by 0, which lets the title begin at the border.
    const Size aIcon =
        m_pIcon && m_pIcon->IsVisible() ? m_pIcon->GetImage().GetSizePixel() : Size();
    const long nTitle = std::max(m_pTitle->GetTextHeight() + zoomed(*this, 4), aIcon.Height());
    m_pIcon->SetPosSizePixel(Point(nBorder, nBorder), aIcon);
    const long nTitleX = aIcon.Width() ? nBorder + aIcon.Width() + zoomed(*this, 2) : nBorder;
    m_pTitle->SetPosSizePixel(Point(nTitleX, nBorder),
                              Size(aOut.Width() - nTitleX - nBorder, nTitle));
    // At zoom 1 with a text height of 14 and no icon, the title is 18 high and the list begins at
    // 5 + 3 + 18 = 26. In a window 120 high it gets 120 - 26 - 5 = 89 pixels, and in one too low
    // for it, 0.
    const long nListTop = nBorder + zoomed(*this, 3) + nTitle;
    m_pListBox->SetPosSizePixel(
        Point(nBorder, nListTop),
        Size(aOut.Width() - 2 * nBorder, std::max(aOut.Height() - nListTop - nBorder, 0L)));
}

void OTableWindow::StateChanged(StateChangedType nType)
{
    Window::StateChanged(nType);
    if (nType != STATE_CHANGE_ZOOM)
        return;
    m_aFont.applyTo(*this);
    // Title and list get the new zoom before Resize, which measures the title's text to divide up
    // the window.
    if (m_pTitle)
        m_pTitle->SetZoom(GetZoom());
    if (m_pListBox)
        m_pListBox->SetZoom(GetZoom());
    Resize();
    Invalidate();
}

void OTableWindow::Paint(const Rectangle& rRect)
{
    Window::Paint(rRect);
    const Size aOut = GetOutputSizePixel();
    const Point aTopLeft(0, 0), aBottomRight(aOut.Width() - 1, aOut.Height() - 1);
    SetLineColor(Color(COL_GRAY));
    DrawLine(Point(aTopLeft.X(), aBottomRight.Y()), aBottomRight);
    DrawLine(aBottomRight, Point(aBottomRight.X(), aTopLeft.Y()));
    SetLineColor(Color(COL_WHITE));
    DrawLine(aTopLeft, Point(aBottomRight.X(), aTopLeft.Y()));
    DrawLine(aTopLeft, Point(aTopLeft.X(), aBottomRight.Y()));
}

// ---- connection lines --------------------------------------------------------------------

OConnectionLine::OConnectionLine(OTableConnection* pConn, const OConnectionLineDataRef& pData)
    : pConnection(pConn), pLineData(pData)
{
}

namespace
{
// The height of an end of a line: the middle of the field's row, or of the title area.
long rowHeight(const OTableWindow& rWindow, QvLBoxEntry* pEntry)
{
    // The result is in pixels of the view. In a window at 50 with its list at 26, a row at 32 with
    // height 16 gives 50 + 26 + 32 + 8 = 116.
    long y = rWindow.GetPosPixel().Y();
    const OTableWindowListBox* pList = rWindow.listBox();
    if (!pList)
        return y;
    const long nListY = pList->GetPosPixel().Y();
    // Without a row, as when the field is gone, the line ends halfway down the area above the
    // list.
    if (!pEntry)
        return y + long(nListY * 0.5);
    y += nListY;
    const long nEntryHeight = pList->GetEntryHeight();
    const long nPos = pList->GetEntryPosition(pEntry).Y();
    // A row scrolled out at the top has a negative position; the line then ends half a row above
    // the list's upper edge.
    y += nPos >= 0 ? nPos + long(nEntryHeight * 0.5) : long(nEntryHeight * -0.5);
    const long nBottom = pList->GetSizePixel().Height() + nListY + rWindow.GetPosPixel().Y();
    // A row below the visible part ends 2 pixels under the list, so the line stays at the window
    // however far the list is scrolled.
    return y > nBottom ? nBottom + 2 : y;
}
} // namespace

// Computes the four points of the line from where the windows and rows are now. Rows are looked up
// by name each time, so a refilled list leaves no stale entry behind. Returns false, with the
// points untouched, when a window or the line's data are absent; the caller then does not draw it.
bool OConnectionLine::recalculate()
{
    OTableWindow* pSource = pConnection->sourceWindow();
    OTableWindow* pDest = pConnection->destinationWindow();
    if (!pSource || !pDest || !pLineData)
        return false;
    QvLBoxEntry* pSourceEntry =
        pSource->listBox() ? pSource->listBox()->findEntryByText(pLineData->sourceFieldName())
                           : nullptr;
    QvLBoxEntry* pDestEntry =
        pDest->listBox() ? pDest->listBox()->findEntryByText(pLineData->destinationFieldName())
                         : nullptr;
    const auto centre = [](const OTableWindow* p)
    { return p->GetPosPixel().X() + p->GetSizePixel().Width() / 2; };
    const bool bSourceLeft = centre(pSource) < centre(pDest);
    OTableWindow* pLeft = bSourceLeft ? pSource : pDest;
    OTableWindow* pRight = bSourceLeft ? pDest : pSource;
    // The references let the code below think in left and right while the results land in the
    // fields of the source and the destination. With the destination on the left, rLeftDescr is
    // aDestDescrPos.
    Point& rLeftDescr = bSourceLeft ? aSourceDescrPos : aDestDescrPos;
    Point& rLeftConn = bSourceLeft ? aSourceConnPos : aDestConnPos;
    Point& rRightDescr = bSourceLeft ? aDestDescrPos : aSourceDescrPos;
    Point& rRightConn = bSourceLeft ? aDestConnPos : aSourceConnPos;
    // Between two windows the left one is left at its right edge, towards the other. A window
    // joined with itself is both: for two different rows both ends sit at its left edge, while a
    // row joined with itself gets one end at each side.
    if (pLeft != pRight || pSourceEntry == pDestEntry)
    {
        rLeftDescr.setX(pLeft->GetPosPixel().X() + pLeft->GetSizePixel().Width());
        rLeftConn.setX(rLeftDescr.X() + STUB);
    }
    else
    {
        rLeftDescr.setX(pLeft->GetPosPixel().X());
        rLeftConn.setX(rLeftDescr.X() - STUB);
    }
    rRightDescr.setX(pRight->GetPosPixel().X());
    rRightConn.setX(pRight->GetPosPixel().X() - STUB);
    aSourceConnPos.setY(rowHeight(*pSource, pSourceEntry));
    aDestConnPos.setY(rowHeight(*pDest, pDestEntry));
    // Both points of an end share their height, so the stub at the window is horizontal and just
    // the middle part slants.
    aSourceDescrPos.setY(aSourceConnPos.Y());
    aDestDescrPos.setY(aDestConnPos.Y());
    return true;
}

Rectangle OConnectionLine::boundingRect() const
{
    // The substitute covers the single pixel (0,0), as the borders belong to a rectangle.
    // OTableConnection::boundingRect recognises it by that size.
    if (!isValid())
        return Rectangle(0, 0, 0, 0);
    long nTop = std::min(aSourceDescrPos.Y(), aDestDescrPos.Y());
    long nBottom = std::max(aSourceDescrPos.Y(), aDestDescrPos.Y());
    long nLeft = std::min(aSourceDescrPos.X(), aDestDescrPos.X());
    long nRight = std::max(aSourceDescrPos.X(), aDestDescrPos.X());
    const bool bSameWindow = pConnection->sourceWindow() == pConnection->destinationWindow();
    // With windows close together or overlapping, the stubs reach past the outer ends, and so they
    // do where both ends are at one window. The area is widened by a stub on both sides then.
    if (bSameWindow || std::abs(aSourceConnPos.X() - aDestConnPos.X()) >
                           std::abs(aSourceDescrPos.X() - aDestDescrPos.X()))
    {
        nLeft -= STUB;
        nRight += STUB;
    }
    return Rectangle(nLeft - 2, nTop - 17, nRight + 2, nBottom + 2);
}

// Tests the slanting middle part, not the stubs. The point is projected onto the line; it hits
// when it lies less than 5 pixels away and the foot is between the two ends. For a line from (0,0)
// to (100,0), the point (40,3) has its foot at (40,0) and hits, while (40,5) does not. The stored
// points must be current, so callers recompute the lines first.
bool OConnectionLine::hitsPoint(const Point& rPos) const
{
    const double vx = double(aDestConnPos.X() - aSourceConnPos.X());
    const double vy = double(aDestConnPos.Y() - aSourceConnPos.Y());
    const double fLength = std::sqrt(vx * vx + vy * vy);
    // Both ends in one place have no direction, and the divisions below would be by zero.
    if (fLength == 0.0)
        return false;
    const double px = double(rPos.X() - aSourceConnPos.X());
    const double py = double(rPos.Y() - aSourceConnPos.Y());
    const double t = (px * vx + py * vy) / (fLength * fLength);
    const long nFootX = aSourceConnPos.X() + long(t * vx);
    const long nFootY = aSourceConnPos.Y() + long(t * vy);
    // The sign tells the side of the line the point is on, hence the absolute value in the test.
    const double fDistance = (py * vx - vy * px) / fLength;
    const bool bInside = nFootX >= std::min(aSourceConnPos.X(), aDestConnPos.X()) &&
                         nFootX <= std::max(aSourceConnPos.X(), aDestConnPos.X()) &&
                         nFootY >= std::min(aSourceConnPos.Y(), aDestConnPos.Y()) &&
                         nFootY <= std::max(aSourceConnPos.Y(), aDestConnPos.Y());
    return std::fabs(fDistance) < 5.0 && bInside;
}

void OConnectionLine::draw(OutputDevice& rDevice) const
{
    const bool bSelected = pConnection->isSelected();
    rDevice.SetLineColor(Color(bSelected ? COL_LIGHTBLUE : COL_BLACK));
    // Three pixels wide when selected.
    const int nWidth = bSelected ? 1 : 0;
    for (int d = -nWidth; d <= nWidth; ++d)
    {
        // The line is drawn again one pixel higher and one lower to thicken it; an unselected line
        // has the single pass with offset 0.
        const Point aOff(0, d);
        rDevice.DrawLine(aSourceDescrPos + aOff, aSourceConnPos + aOff);
        rDevice.DrawLine(aSourceConnPos + aOff, aDestConnPos + aOff);
        rDevice.DrawLine(aDestConnPos + aOff, aDestDescrPos + aOff);
    }
    rDevice.SetLineColor(Color(COL_BLACK));
    rDevice.SetFillColor(Color(COL_WHITE));
    // The squares of 7 by 7 pixels come last and cover the ends of the lines at the windows.
    for (const Point& p : {aSourceDescrPos, aDestDescrPos})
        rDevice.DrawRect(Rectangle(p.X() - 3, p.Y() - 3, p.X() + 3, p.Y() + 3));
}

namespace
{
// The room above a stub, from the window's edge outwards. Two windows closer than two stubs
// share the gap between them: each end keeps to its own half, so that the marks of the two
// ends stand apart.
Rectangle textRectAbove(const OTableWindow* pWindow, const Point& rConn, const Point& rDescr,
                        const Point& rOtherDescr)
{
    if (!pWindow || !pWindow->listBox())
        return Rectangle();
    // 1 for an end whose stub runs to the right, -1 for one to the left; multiplied by it, the
    // comparisons below serve both sides.
    const long nOutwards = rConn.X() >= rDescr.X() ? 1 : -1;
    long nFar = rConn.X();
    // The left end stops a pixel before the middle, the right one at it.
    const long nMiddle = (rDescr.X() + rOtherDescr.X()) / 2 - (nOutwards > 0 ? 1 : 0);
    // Cut off just when the other end lies ahead and the stub passes the middle. With ends at 110
    // and 130 and stubs to 125 and 115, the left area stops at 119 and the right one begins at
    // 120.
    if (nOutwards * (rOtherDescr.X() - rDescr.X()) > 0 && nOutwards * (nFar - nMiddle) > 0)
        nFar = nMiddle;
    // One row high, with its lower border a pixel above the line.
    return Rectangle(std::min(nFar, rDescr.X()), rConn.Y() - pWindow->listBox()->GetEntryHeight(),
                     std::max(nFar, rDescr.X()), rConn.Y() - 1);
}
} // namespace

Rectangle OConnectionLine::sourceTextRect() const
{
    return textRectAbove(pConnection->sourceWindow(), aSourceConnPos, aSourceDescrPos,
                         aDestDescrPos);
}

Rectangle OConnectionLine::destTextRect() const
{
    return textRectAbove(pConnection->destinationWindow(), aDestConnPos, aDestDescrPos,
                         aSourceDescrPos);
}

// ---- connections -------------------------------------------------------------------------

OTableConnection::OTableConnection(OJoinTableView* pView, const TTableConnectionData& pData)
    : m_pView(pView), m_pData(pData)
{
    syncLinesWithData();
}

OTableConnection::~OTableConnection()
{
    // The accessible object may still be held by others and must not reach a deleted connection.
    if (m_xAccessible.is())
        m_xAccessible->clearConnection();
}

orv::Reference<com::tav::quor::accessibility::XAccessible> OTableConnection::accessible()
{
    if (!m_xAccessible.is())
        m_xAccessible = new OConnectionLineAccess(this);
    return m_xAccessible.get();
}

// The windows are looked up by name on each call instead of being remembered, so a window that was
// removed gives null. The composed name is tried second because addTableWindow files a window
// under it when its window name is already in use.
OTableWindow* OTableConnection::sourceWindow() const
{
    const TTableWindowData& pData = m_pData->referencingTableData();
    if (!pData)
        return nullptr;
    OTableWindow* pWindow = m_pView->findWindow(pData->windowName());
    return pWindow ? pWindow : m_pView->findWindow(pData->composedName());
}

OTableWindow* OTableConnection::destinationWindow() const
{
    const TTableWindowData& pData = m_pData->referencedTableData();
    if (!pData)
        return nullptr;
    OTableWindow* pWindow = m_pView->findWindow(pData->windowName());
    return pWindow ? pWindow : m_pView->findWindow(pData->composedName());
}

// Builds the lines anew from the data. References to elements of the old list are invalid
// afterwards, and the new lines have no points until they are recalculated.
void OTableConnection::syncLinesWithData()
{
    m_aLines.clear();
    for (const OConnectionLineDataRef& pLine : m_pData->lineDataList())
        m_aLines.emplace_back(this, pLine);
}

bool OTableConnection::recomputeLines()
{
    // The data may have got or lost lines since the last time, so the list is rebuilt before the
    // points are computed.
    syncLinesWithData();
    for (OConnectionLine& rLine : m_aLines)
        rLine.recalculate();
    return true;
}

void OTableConnection::select()
{
    m_bSelected = true;
    m_pView->Invalidate(boundingRect(), INVALIDATE_NOCHILDREN);
}

void OTableConnection::deselect()
{
    m_bSelected = false;
    // The flag is cleared before the repaint, since draw chooses colour and width by it.
    repaintConnection();
}

void OTableConnection::repaintConnection()
{
    Rectangle aRect = boundingRect();
    aRect.Right() += 1;
    aRect.Bottom() += 1;
    m_pView->Invalidate(aRect, INVALIDATE_NOCHILDREN);
}

Rectangle OTableConnection::boundingRect() const
{
    Rectangle aResult(0, 0, 0, 0);
    for (const OConnectionLine& rLine : m_aLines)
    {
        const Rectangle aLine = rLine.boundingRect();
        // Lines without a valid place report a rectangle one pixel in size at the origin. Taking
        // it in would stretch the area to the view's corner.
        if (aLine.GetWidth() == 1 || aLine.GetHeight() == 1)
            continue;
        // The start value has the same size of one pixel, so the first real line replaces it and
        // further ones are joined to it.
        if (aResult.GetWidth() == 1 && aResult.GetHeight() == 1)
            aResult = aLine;
        else
            aResult.Union(aLine);
    }
    return aResult;
}

bool OTableConnection::hitsPoint(const Point& rPos) const
{
    return std::any_of(m_aLines.begin(), m_aLines.end(),
                       [&](const OConnectionLine& r) { return r.hitsPoint(rPos); });
}

// Recalculates before drawing, so a window that was moved without recomputing the lines is still
// drawn correctly at the next paint. A line that lacks a window is left out.
void OTableConnection::draw(OutputDevice& rDevice)
{
    for (OConnectionLine& rLine : m_aLines)
        if (rLine.recalculate())
            rLine.draw(rDevice);
}

// ---- the view ----------------------------------------------------------------------------

// ---- the scroll window ----------------------------------------------------------------------

OScrollWindowHelper::OScrollWindowHelper(Window* pParent)
    : Window(pParent), m_pHScroll(new ScrollBar(this, WB_HORZ)),
      m_pVScroll(new ScrollBar(this, WB_VERT)), m_pCorner(new ScrollBarBox(this))
{
    for (ScrollBar* pBar : {m_pHScroll, m_pVScroll})
    {
        pBar->SetRange(Range(0, INITIAL_RANGE));
        pBar->SetLineSize(LINE_SIZE);
        pBar->SetScrollHdl(LINK(this, OScrollWindowHelper, ScrollHdl));
        pBar->Show();
    }
    m_pCorner->Show();
}

void OScrollWindowHelper::resetRange(const Size& rSize)
{
    m_pHScroll->SetRange(Range(0, rSize.Width() + OJoinTableView::TABWIN_SPACING));
    m_pVScroll->SetRange(Range(0, rSize.Height() + OJoinTableView::TABWIN_SPACING));
}

void OScrollWindowHelper::Resize()
{
    Window::Resize();
    const Size aOut = GetOutputSizePixel();
    const long h = m_pHScroll->GetOptimalSize().Height();
    const long w = m_pVScroll->GetOptimalSize().Width();
    const long nViewWidth = std::max(0L, aOut.Width() - w);
    const long nViewHeight = std::max(0L, aOut.Height() - h);
    m_pHScroll->SetPosSizePixel(Point(0, nViewHeight), Size(nViewWidth, h));
    m_pVScroll->SetPosSizePixel(Point(nViewWidth, 0), Size(w, nViewHeight));
    m_pCorner->SetPosSizePixel(Point(nViewWidth, nViewHeight), Size(w, h));
    // The range always reaches past what is shown, so that a view scrolled far keeps its place.
    const Point aOffset = m_pView ? m_pView->scrollOffset() : Point();
    // For an offset of 300 and a visible width of 500 the range must reach at least 800; a thumb
    // at 300 would not fit otherwise.
    if (m_pHScroll->GetRangeMax() - m_pHScroll->GetRangeMin() < aOffset.X() + nViewWidth)
        m_pHScroll->SetRangeMax(m_pHScroll->GetRangeMin() + aOffset.X() + nViewWidth);
    if (m_pVScroll->GetRangeMax() - m_pVScroll->GetRangeMin() < aOffset.Y() + nViewHeight)
        m_pVScroll->SetRangeMax(m_pVScroll->GetRangeMin() + aOffset.Y() + nViewHeight);
    // Range, visible size and page come before the view is sized below, because the view's Resize
    // takes its scroll offset from the thumbs. A page is at least 1, even when the window has no
    // room.
    m_pHScroll->SetVisibleSize(nViewWidth);
    m_pHScroll->SetPageSize(std::max(1L, nViewWidth));
    m_pVScroll->SetVisibleSize(nViewHeight);
    m_pVScroll->SetPageSize(std::max(1L, nViewHeight));
    if (m_pView)
        m_pView->SetPosSizePixel(Point(0, 0), Size(nViewWidth, nViewHeight));
}

IMPL_LINK(OScrollWindowHelper, ScrollHdl, ScrollBar*, pBar)
{
    // The thumb has already moved by the user's hand, so scrollBy is told to leave the bar alone
    // and just follow it.
    if (m_pView)
        m_pView->scrollBy(pBar->GetDelta(), pBar->IsHorizontal(), false);
    return 0;
}

// ---- the join view -------------------------------------------------------------------------

OJoinTableView::OJoinTableView(Window* pParent, WinBits nStyle) : Window(pParent, nStyle)
{
    awtbridge::SetWindowAccessibleMaker(this, [this] { return accessible(); });
    if (OScrollWindowHelper* pScroll = scrollWindow())
        pScroll->setTableView(this);
    m_aAutoScrollTimer.SetTimeout(100);
    m_aAutoScrollTimer.SetTimeoutHdl(LINK(this, OJoinTableView, AutoScrollHdl));
}

// Null when the view stands in another kind of parent. It works without scrolling then, with an
// offset that does not change, so callers must check.
OScrollWindowHelper* OJoinTableView::scrollWindow() const
{
    return dynamic_cast<OScrollWindowHelper*>(GetParent());
}

// Returns true when something moved and the whole distance was covered. The bars set the offset,
// not the other way round: the thumb is moved if asked, then both are read.
bool OJoinTableView::scrollBy(long nDelta, bool bHorizontal, bool bMoveScrollBar)
{
    OScrollWindowHelper* pScroll = scrollWindow();
    if (!pScroll)
        return false;
    ScrollBar& rBar = bHorizontal ? pScroll->horzScrollBar() : pScroll->vertScrollBar();
    bool bWhole = true;
    if (bMoveScrollBar)
    {
        const long nOld = rBar.GetThumbPos();
        rBar.SetThumbPos(nOld + nDelta);
        // The bar stops at the ends of its range. Asked for 100 with 40 left, the view does scroll
        // by 40 but the answer is false.
        bWhole = rBar.GetThumbPos() - nOld == nDelta;
    }
    const Point aThumbs(pScroll->horzScrollBar().GetThumbPos(),
                        pScroll->vertScrollBar().GetThumbPos());
    if (aThumbs == m_aScrollOffset)
        return false;
    // Must be set before the windows are placed, since placeAt adds this offset to get the stored
    // position back. With the old one each scroll would shift the design.
    m_aScrollOffset = aThumbs;
    // The windows keep their places independent of scrolling: placed again, they move.
    for (const auto& [aName, pWindow] : m_aTableMap)
        if (pWindow->windowData()->positionSet())
            pWindow->placeAt(Point(pWindow->windowData()->position().X() - m_aScrollOffset.X(),
                                   pWindow->windowData()->position().Y() - m_aScrollOffset.Y()));
    for (const std::unique_ptr<OTableConnection>& pConnection : m_aConnections)
        pConnection->recomputeLines();
    Invalidate();
    return bWhole;
}

bool OJoinTableView::scrollIntoView(const Point& rPosition, const Size& rSize)
{
    OScrollWindowHelper* pScroll = scrollWindow();
    const Size aOut = GetOutputSizePixel();
    const long x = rPosition.X() - m_aScrollOffset.X();
    const long y = rPosition.Y() - m_aScrollOffset.Y();
    const long nRight = x + rSize.Width(), nBottom = y + rSize.Height();
    // The distance to scroll in one direction, 0 when the part is visible. A beginning out of
    // sight counts first, so of a window larger than the view the left or top edge is shown. An
    // end at 600 in a view of 500 gives 100 plus the spacing.
    const auto need = [](long nStart, long nEnd, long nExtent)
    {
        if (nStart < 0)
            return nStart - TABWIN_SPACING;
        return nEnd > nExtent ? nEnd - nExtent + TABWIN_SPACING : 0L;
    };
    const long dx = need(x, nRight, aOut.Width());
    const long dy = need(y, nBottom, aOut.Height());
    if (!dx && !dy)
        return true;
    if (!pScroll)
        return false;
    // The range grows to hold what is to be shown.
    const auto possible = [](ScrollBar& rBar, long nNeed, long nOffset, long nExtent)
    {
        if (!nNeed)
            return true;
        if (nNeed > 0 && rBar.GetRangeMax() < nOffset + nNeed + nExtent)
            rBar.SetRangeMax(nOffset + nNeed + nExtent);
        const long nThumb =
            std::clamp(rBar.GetThumbPos() + nNeed, 0L, rBar.GetRangeMax() - rBar.GetVisibleSize());
        return nThumb != nOffset;
    };
    if (!possible(pScroll->horzScrollBar(), dx, m_aScrollOffset.X(), aOut.Width()) ||
        !possible(pScroll->vertScrollBar(), dy, m_aScrollOffset.Y(), aOut.Height()))
        return false;
    bool bDone = true;
    if (dx)
        bDone = scrollBy(dx, true, true);
    if (bDone && dy)
        bDone = scrollBy(dy, false, true);
    return bDone;
}

void OJoinTableView::scrollWindowIntoView(OTableWindow* pWindow)
{
    if (!pWindow)
        return;
    scrollIntoView(pWindow->windowData()->position(), pWindow->windowData()->size());
    Invalidate(INVALIDATE_NOCHILDREN);
}

// Follows a window being moved; called for each mouse movement and again by the timer. It scrolls
// when the window would come within 5 pixels of an edge and sets the frame that Paint draws.
// Without a moving window it just stops the timer.
bool OJoinTableView::autoScroll()
{
    m_aAutoScrollTimer.Stop();
    if (!m_pMovingWin)
        return false;
    const Size aSize = m_pMovingWin->GetSizePixel();
    // Where the window's corner would be: the pointer less the distance at which the window was
    // taken hold of.
    const Point aDragPos(m_aLastMouse.X() - m_aDragOffset.X(),
                         m_aLastMouse.Y() - m_aDragOffset.Y());
    if (aDragPos == m_pMovingWin->GetPosPixel())
        return true;
    const Size aOut = GetOutputSizePixel();
    constexpr long nEdge = 5;
    bool bScrolled = false;
    bool bAsked = false;
    const auto scroll = [&](long nDelta, bool bHorizontal)
    {
        bAsked = true;
        bScrolled = scrollBy(nDelta, bHorizontal, true);
    };
    if (aDragPos.X() < nEdge)
        scroll(-OScrollWindowHelper::LINE_SIZE, true);
    if (aDragPos.X() + aSize.Width() > aOut.Width() - nEdge)
        scroll(OScrollWindowHelper::LINE_SIZE, true);
    if (aDragPos.Y() < nEdge)
        scroll(-OScrollWindowHelper::LINE_SIZE, false);
    if (aDragPos.Y() + aSize.Height() > aOut.Height() - nEdge)
        scroll(OScrollWindowHelper::LINE_SIZE, false);
    // While the pointer stays at the edge the view goes on scrolling.
    if (bAsked && bScrolled)
        m_aAutoScrollTimer.Start();
    // While the mouse is down the frame shows the target; endWindowMove puts the window there.
    m_aDragRect = Rectangle(aDragPos, aSize);
    Invalidate(INVALIDATE_NOCHILDREN);
    return bScrolled;
}

IMPL_LINK(OJoinTableView, AutoScrollHdl, Timer*, /*pTimer*/)
{
    autoScroll();
    return 0;
}

void OJoinTableView::Resize()
{
    Window::Resize();
    if (OScrollWindowHelper* pScroll = scrollWindow())
        m_aScrollOffset =
            Point(pScroll->horzScrollBar().GetThumbPos(), pScroll->vertScrollBar().GetThumbPos());
    for (const auto& [aName, pWindow] : m_aTableMap)
    {
        const TTableWindowData& pData = pWindow->windowData();
        const Point aPixel(pData->position().X() - m_aScrollOffset.X(),
                           pData->position().Y() - m_aScrollOffset.Y());
        // A window is placed again just when its pixel position differs from the stored one less
        // the offset. Windows without a position are left to placeNewTableWindow.
        if (pData->positionSet() && pWindow->GetPosPixel() != aPixel)
            pWindow->placeAt(aPixel);
    }
}

void OJoinTableView::Command(const CommandEvent& rCEvt)
{
    const CommandWheelData* pWheel = rCEvt.GetWheelData();
    if (pWheel && pWheel->GetMode() == COMMAND_WHEEL_SCROLL)
    {
        // Ten pixels a line: a wheel step of 3 lines scrolls 30. A positive delta goes up or to
        // the left.
        const long nStep = long(pWheel->GetScrollLines()) * 10;
        scrollBy(pWheel->GetDelta() > 0 ? -nStep : nStep, pWheel->IsHorz(), true);
        return;
    }
    if (rCEvt.GetCommand() == COMMAND_CONTEXTMENU && !m_aConnections.empty())
    {
        // The menu of the line under the pointer, or of the selected one from the keyboard.
        OTableConnection* pConnection = nullptr;
        Point aPos = rCEvt.GetMousePosPixel();
        if (rCEvt.IsMouseEvent())
        {
            deselectConnection(m_pSelectedConn);
            for (const std::unique_ptr<OTableConnection>& p : m_aConnections)
            {
                // hitsPoint works on stored points, so they are brought up to date first. The
                // first line hit is taken.
                p->recomputeLines();
                if (p->hitsPoint(aPos))
                {
                    pConnection = p.get();
                    break;
                }
            }
            if (pConnection)
                selectConnection(pConnection);
        }
        else if ((pConnection = m_pSelectedConn) != nullptr && !pConnection->lines().empty())
        {
            const OConnectionLine& rLine = pConnection->lines().front();
            // From the keyboard there is no pointer position; the menu opens at the middle of the
            // connection's first line.
            aPos = Point((rLine.aSourceConnPos.X() + rLine.aDestConnPos.X()) / 2,
                         (rLine.aSourceConnPos.Y() + rLine.aDestConnPos.Y()) / 2);
        }
        if (!pConnection ||
            (m_pController && (m_pController->isReadOnly() || !m_pController->isConnected())))
            return;
        PopupMenu aMenu;
        aMenu.InsertItem(MENU_DELETE_CONNECTION, u"~Delete");
        aMenu.InsertItem(MENU_EDIT_CONNECTION, u"~Edit...");
        switch (aMenu.Execute(this, aPos))
        {
        case MENU_DELETE_CONNECTION:
            // The connection is deleted by this call, so the pointer may not be used after it.
            removeConnection(pConnection, true);
            break;
        case MENU_EDIT_CONNECTION:
            onConnectionActivated(pConnection);
            break;
        default:
            break;
        }
        return;
    }
    Window::Command(rCEvt);
}

orv::Reference<com::tav::quor::accessibility::XAccessible> OJoinTableView::accessible()
{
    if (!m_xAccessible.is())
        m_xAccessible = new OJoinDesignViewAccess(this);
    return m_xAccessible.get();
}

OJoinTableView::~OJoinTableView()
{
    // The maker captured this view and the accessible object points to it. Both ties are cut
    // before the members go.
    awtbridge::SetWindowAccessibleMaker(this, {});
    awtbridge::SetWindowAccessible(this, {});
    if (m_xAccessible.is())
        m_xAccessible->clearTableView();
    // The connections name the windows, which go with the view's children.
    m_pSelectedConn = nullptr;
    m_aConnections.clear();
    // The map holds plain pointers; clearing it deletes no window.
    m_aTableMap.clear();
}

void OJoinTableView::notifyAccessibleChild(OTableWindow* pNew, OTableWindow* pOld)
{
    // Accessible objects of windows are made just when the view's own exists, so without assistive
    // technology none are created. The old child must still be alive when this is called.
    if (m_xAccessible.is())
        m_xAccessible->notifyChild(pNew ? pNew->accessible() : nullptr,
                                   pOld ? pOld->accessible() : nullptr);
}

void OJoinTableView::notifyAccessibleChild(OTableConnection* pNew, OTableConnection* pOld)
{
    if (m_xAccessible.is())
        m_xAccessible->notifyChild(pNew ? pNew->accessible() : nullptr,
                                   pOld ? pOld->accessible() : nullptr);
}

// Takes in a window that is ready: it is filed and announced, but not placed, shown or added to
// the controller's data. The overload that takes names does all of that.
void OJoinTableView::addTableWindow(OTableWindow* pWindow)
{
    m_aTableMap[pWindow->windowData()->windowName()] = pWindow;
    notifyAccessibleChild(pWindow, static_cast<OTableWindow*>(nullptr));
}

void OJoinTableView::addConnection(std::unique_ptr<OTableConnection> pConnection)
{
    // The plain pointer is kept for the notice, as the owning one is empty after the move.
    // Controller data and modified state are not touched here; insertConnection sees to them.
    OTableConnection* pAdded = pConnection.get();
    m_aConnections.push_back(std::move(pConnection));
    notifyAccessibleChild(pAdded, static_cast<OTableConnection*>(nullptr));
}

// Nothing is made of a dropped field at this level; doDrop calls it with the dragged field and the
// one it was dropped on.
void OJoinTableView::addConnection(const OJoinDragInfo&, const OJoinDragInfo&) {}

OTableWindow* OJoinTableView::findWindow(const OUString& rName) const
{
    auto aFind = m_aTableMap.find(rName);
    return aFind == m_aTableMap.end() ? nullptr : aFind->second;
}

// Finds a connection between two windows in either direction. A null window matches whatever is
// there, and pPrevious continues the search after a former result. With A-B and B-C, asking for B
// and null gives A-B, and asking again with that as pPrevious gives B-C. The unnamed parameter has
// no effect.
OTableConnection* OJoinTableView::findConnection(const OTableWindow* pFrom, const OTableWindow* pTo,
                                                 bool, const OTableConnection* pPrevious) const
{
    bool bFoundPrevious = pPrevious == nullptr;
    for (const std::unique_ptr<OTableConnection>& pConnection : m_aConnections)
    {
        if (!bFoundPrevious)
        {
            bFoundPrevious = pConnection.get() == pPrevious;
            continue;
        }
        const OTableWindow* pSource = pConnection->sourceWindow();
        const OTableWindow* pDest = pConnection->destinationWindow();
        const bool bForward = (!pFrom || pFrom == pSource) && (!pTo || pTo == pDest);
        const bool bBackward = (!pFrom || pFrom == pDest) && (!pTo || pTo == pSource);
        if (bForward || bBackward)
            return pConnection.get();
    }
    return nullptr;
}

TTableWindowData OJoinTableView::createWindowData(const OUString& rComposedName,
                                                  const OUString& rTableName,
                                                  const OUString& rWindowName)
{
    return std::make_shared<OTableWindowData>(nullptr, rComposedName, rTableName, rWindowName);
}

// Makes no window at this level, and addTableWindow then returns null without having changed the
// design.
OTableWindow* OJoinTableView::createTableWindow(const TTableWindowData&)
{
    return nullptr;
}

bool OJoinTableView::allowsQueries() const
{
    return !m_pController || m_pController->mayAddQueries();
}

void OJoinTableView::noteActiveWindow(OTableWindow* pWindow)
{
    m_pLastFocusTabWin = pWindow;
}

void OJoinTableView::focusTableWindow()
{
    OTableWindow* pWindow = nullptr;
    // The remembered pointer is compared with the windows on the view before it is used, because
    // takeTableWindowOut does not reset it. If it is not among them, the first window by name gets
    // the focus.
    for (const auto& rEntry : m_aTableMap)
        if (rEntry.second == m_pLastFocusTabWin)
            pWindow = m_pLastFocusTabWin;
    if (!pWindow && !m_aTableMap.empty())
        pWindow = m_aTableMap.begin()->second;
    if (!pWindow)
        return;
    if (pWindow->listBox())
        pWindow->listBox()->GrabFocus();
    else
        pWindow->GrabFocus();
}

void OJoinTableView::GetFocus()
{
    Window::GetFocus();
    // The keys go on to a field list: the last one used, else the first window's.
    if (!m_aTableMap.empty() && !m_pSelectedConn)
        focusTableWindow();
}

bool OJoinTableView::canAddTable() const
{
    if (!m_pController || !m_pController->isEditable() || !m_pController->getConnection().is())
        return false;
    try
    {
        const orv::Reference<qdbc::XDatabaseMetaData> xMeta =
            m_pController->getConnection()->getMetaData();
        // 0 or less means that the database names no limit. With a limit of 2, a second table may
        // be added but not a third. If the question fails, adding is refused.
        const sal_Int32 nMax = xMeta.is() ? xMeta->getMaxTablesInSelect() : 0;
        return nMax <= 0 || sal_Int32(m_aTableMap.size()) < nMax;
    }
    catch (const qdbc::SQLException&)
    {
        cppo::logDroppedException();
        return false;
    }
}

// Makes the data of a window and binds them to the connection. The result is empty when the table
// is not valid, when it has no columns to show or when the database reports an error; the last two
// are shown to the user if there is a controller.
TTableWindowData OJoinTableView::createWindowDataChecked(const OUString& rComposedName,
                                                         const OUString& rTableName,
                                                         const OUString& rWindowName)
{
    TTableWindowData pData = createWindowData(rComposedName, rTableName, rWindowName);
    try
    {
        const orv::Reference<qdbc::XConnection> xConnection =
            m_pController ? m_pController->getConnection() : nullptr;
        if (!pData->initialize(xConnection, allowsQueries()))
        {
            // Data that are not valid end quietly with an empty result. Valid data without columns
            // raise an error, which the handler below catches and shows like one from the
            // database.
            if (!pData->isValid())
                return {};
            // An empty window would say nothing of why nothing can be taken from it.
            dbtools::throwSQLException(u"The table \"" + rComposedName +
                                           u"\" has no columns the design could show.",
                                       dbtools::StandardSQLState::GENERAL_ERROR, nullptr);
        }
    }
    catch (const qdbc::SQLException& e)
    {
        if (m_pController)
            m_pController->showError(dbtools::SQLExceptionInfo(e));
        pData.reset();
    }
    catch (const orv::RuntimeException&)
    {
        cppo::logDroppedException();
        pData.reset();
    }
    return pData;
}

OTableWindow* OJoinTableView::addTableWindow(const OUString& rComposedName,
                                             const OUString& rWindowName)
{
    const TTableWindowData pData = createWindowDataChecked(rComposedName, rWindowName, rWindowName);
    if (!pData)
        return nullptr;
    OTableWindow* pWindow = createTableWindow(pData);
    if (!pWindow)
        return nullptr;
    // The window is in neither the map nor the controller's data yet, so deleting it is enough to
    // undo the attempt.
    if (!pWindow->initialize())
    {
        pWindow->clearListBox();
        delete pWindow;
        return nullptr;
    }
    if (m_pController)
        m_pController->getTableWindowData().push_back(pData);
    // The window name may be taken by another window on the same table. The new one is then filed
    // under its composed name, and the connections look there when the window name finds none.
    m_aTableMap[m_aTableMap.count(rWindowName) ? rComposedName : rWindowName] = pWindow;
    notifyAccessibleChild(pWindow, static_cast<OTableWindow*>(nullptr));
    // The window is already in the map, and the search for a free place skips it. It is shown
    // after that, so it does not appear at the wrong place first.
    placeNewTableWindow(pWindow);
    pWindow->Show();
    markModified();
    return pWindow;
}

// Deletes the window together with its connections. Returns false when a connection could not be
// removed; the window stays then, though connections removed before are gone. After true, the
// pointer is invalid.
bool OJoinTableView::removeTableWindow(OTableWindow* pWindow)
{
    for (auto it = m_aConnections.rbegin(); it != m_aConnections.rend();)
    {
        OTableConnection* pConnection = it->get();
        ++it;
        const TTableConnectionData& pData = pConnection->connectionData();
        if (pData->referencingTableData() == pWindow->windowData() ||
            pData->referencedTableData() == pWindow->windowData())
        {
            if (!removeConnection(pConnection, true))
                return false;
            // Removing an element makes iterators into the vector invalid, so the search starts
            // again from the end. It finishes because there is one connection fewer each time.
            it = m_aConnections.rbegin(); // the list changed
        }
    }
    pWindow->Hide();
    if (m_pController)
    {
        m_pController->removeTableWindowData(pWindow->windowData());
        m_pController->setModified(true);
    }
    // Searched by pointer and not by name, since the key may be the window name or the composed
    // name.
    std::erase_if(m_aTableMap, [&](const auto& r) { return r.second == pWindow; });
    if (m_pLastFocusTabWin == pWindow)
        m_pLastFocusTabWin = nullptr;
    // A database that takes few tables in a SELECT takes another again.
    if (m_pController)
        m_pController->InvalidateFeature(OJoinController::ID_ADD_TABLE);
    // Comes before the deletion because it asks the window for its accessible object.
    notifyAccessibleChild(static_cast<OTableWindow*>(nullptr), pWindow);
    pWindow->clearListBox();
    delete pWindow;
    return true;
}

// Takes the window off the view without deleting it, so that putTableWindowBack can return it. The
// caller has to hold the pointer from now on. Connections are not looked at here.
void OJoinTableView::takeTableWindowOut(OTableWindow* pWindow)
{
    pWindow->Hide();
    if (m_pController)
    {
        m_pController->removeTableWindowData(pWindow->windowData());
        m_pController->setModified(true);
    }
    std::erase_if(m_aTableMap, [&](const auto& r) { return r.second == pWindow; });
    notifyAccessibleChild(static_cast<OTableWindow*>(nullptr), pWindow);
    Invalidate(INVALIDATE_NOCHILDREN);
}

// The reverse of takeTableWindowOut: the data go back to the controller and the window into the
// map. The stored position is turned into pixels with the present offset, as the view may have
// been scrolled in between.
void OJoinTableView::putTableWindowBack(OTableWindow* pWindow)
{
    const TTableWindowData& pData = pWindow->windowData();
    if (m_pController)
    {
        m_pController->getTableWindowData().push_back(pData);
        m_pController->setModified(true);
    }
    m_aTableMap[pData->windowName()] = pWindow;
    if (m_pController)
        m_pController->InvalidateFeature(OJoinController::ID_ADD_TABLE);
    notifyAccessibleChild(pWindow, static_cast<OTableWindow*>(nullptr));
    if (pData->positionSet())
        pWindow->placeAt(Point(pData->position().X() - m_aScrollOffset.X(),
                               pData->position().Y() - m_aScrollOffset.Y()));
    else
        placeNewTableWindow(pWindow);
    pWindow->Show();
    Invalidate(INVALIDATE_NOCHILDREN);
}

void OJoinTableView::StateChanged(StateChangedType nType)
{
    Window::StateChanged(nType);
    if (nType != STATE_CHANGE_ZOOM)
        return;
    m_aFont.applyTo(*this);
    // Sizes are scaled by the ratio of the new zoom to the one they were made for: from 1 to 3/2 a
    // width of 120 becomes 180. m_aWindowsZoom has to be updated with it, or the next change would
    // scale by the wrong ratio.
    const double fScale = double(GetZoom()) / double(m_aWindowsZoom);
    m_aWindowsZoom = GetZoom();
    for (const auto& [aName, pWindow] : m_aTableMap)
    {
        // Before the size, since resizeTo takes its minimum from the window's own zoom.
        pWindow->SetZoom(GetZoom());
        const Size aSize = pWindow->GetSizePixel();
        pWindow->resizeTo(Size(std::lround(double(aSize.Width()) * fScale),
                               std::lround(double(aSize.Height()) * fScale)));
    }
    for (const auto& pConnection : m_aConnections)
        pConnection->recomputeLines();
    Resize();
    Invalidate();
}

// Looks for the first free place row by row, from the top of the visible part. In a row the place
// is right of the windows that reach into it; if the standard width fits there, it is taken. When
// the next row would leave the view, a place is chosen although it does not fit, and the scroll
// range grows to hold it.
void OJoinTableView::placeNewTableWindow(OTableWindow* pWindow)
{
    const Size aView = GetOutputSizePixel();
    const long nWidth = zoomed(*this, TABWIN_WIDTH_STD);
    const long nHeight = zoomed(*this, TABWIN_HEIGHT_STD);
    const long nRowHeight = TABWIN_SPACING + TABWIN_HEIGHT_STD;
    Point aPos;
    for (long nRow = 0;; ++nRow)
    {
        const long nTop = nRow * nRowHeight, nBottom = (nRow + 1) * nRowHeight;
        long x = TABWIN_SPACING;
        for (const auto& [aName, pOther] : m_aTableMap)
        {
            if (pOther == pWindow)
                continue;
            const long nOtherTop = pOther->GetPosPixel().Y();
            const long nOtherBottom = nOtherTop + pOther->GetSizePixel().Height() - 1;
            const long nOtherRight = pOther->GetPosPixel().X() + pOther->GetSizePixel().Width() - 1;
            const bool bInRow = (nOtherTop > nTop && nOtherTop < nBottom) ||
                                (nOtherBottom > nTop && nOtherBottom < nBottom);
            // The windows come in the order of their names, not from left to right, so x ends up
            // behind the furthest right edge: one ending at 170 and one at 90 give 170 plus the
            // spacing.
            if (bInRow && nOtherRight > x)
                x = nOtherRight + TABWIN_SPACING;
        }
        if (x + nWidth < aView.Width() - 1)
        {
            aPos = Point(x, nRow * nRowHeight + TABWIN_SPACING);
            break;
        }
        if (nRowHeight + 1 + nBottom > aView.Height())
        {
            // Spreads the windows that found no room over the rows: with 7 windows and nRow 2, n
            // is 7 % 3 + 1 = 2, which puts the window in the second row.
            const long n = long(m_aTableMap.size() % (nRow + 1)) + 1;
            aPos = Point(x, TABWIN_SPACING * n + nHeight * (n - 1));
            break;
        }
    }
    pWindow->placeAt(aPos);
    pWindow->resizeTo(Size(nWidth, nHeight));
    if (OScrollWindowHelper* pScroll = scrollWindow())
    {
        // The place is in pixels of the visible part, while the range counts from the design's
        // origin, hence the offset.
        const Point aFar(aPos.X() + m_aScrollOffset.X() + nWidth,
                         aPos.Y() + m_aScrollOffset.Y() + nHeight);
        if (pScroll->horzScrollBar().GetRangeMax() < aFar.X())
            pScroll->horzScrollBar().SetRangeMax(aFar.X());
        if (pScroll->vertScrollBar().GetRangeMax() < aFar.Y())
            pScroll->vertScrollBar().SetRangeMax(aFar.Y());
    }
}

// Takes over the connection. bAddData is false for a caller whose data are in the controller's
// list already, so they are not entered twice.
void OJoinTableView::insertConnection(std::unique_ptr<OTableConnection> pConnection, bool bAddData)
{
    if (bAddData && m_pController)
        m_pController->getConnectionData().push_back(pConnection->connectionData());
    OTableConnection* pInserted = pConnection.get();
    m_aConnections.push_back(std::move(pConnection));
    notifyAccessibleChild(pInserted, static_cast<OTableConnection*>(nullptr));
    pInserted->recomputeLines();
    pInserted->repaintConnection();
    markModified();
}

bool OJoinTableView::removeConnection(OTableConnection* pConnection, bool bDelete)
{
    // A connection that is not on the view changes nothing.
    const auto it = std::find_if(m_aConnections.begin(), m_aConnections.end(),
                                 [&](const auto& p) { return p.get() == pConnection; });
    if (it == m_aConnections.end())
        return false;
    // Both calls need the connection's lines and windows, for the selected fields and for the area
    // to repaint, so they come before it is taken out.
    deselectConnection(pConnection);
    pConnection->repaintConnection();
    if (m_pController)
        m_pController->removeConnectionData(pConnection->connectionData());
    // Moved out of the list before the element is erased, so the connection is still alive for the
    // accessible notice. With bDelete it goes at the end of this function.
    std::unique_ptr<OTableConnection> pTaken = std::move(*it);
    m_aConnections.erase(it);
    notifyAccessibleChild(static_cast<OTableConnection*>(nullptr), pTaken.get());
    markModified();
    if (!bDelete)
        static_cast<void>(pTaken.release()); // the caller holds it from now on
    return true;
}

// One connection at most is selected, so the former one is given up first; null does no more than
// that. The fields the lines join are then selected in both lists.
void OJoinTableView::selectConnection(OTableConnection* pConnection)
{
    if (m_pSelectedConn)
        deselectConnection(m_pSelectedConn);
    if (!pConnection)
        return;
    pConnection->select();
    // Set before GrabFocus: GetFocus passes the focus on to a field list when no connection is
    // selected, and Delete and Return would then not reach the connection.
    m_pSelectedConn = pConnection;
    GrabFocus();
    OTableWindow* pSource = pConnection->sourceWindow();
    OTableWindow* pDest = pConnection->destinationWindow();
    if (!pSource || !pDest || !pSource->listBox() || !pDest->listBox())
        return;
    for (OTableWindow* p : {pSource, pDest})
        for (QvLBoxEntry* e = p->listBox()->FirstSelected(); e; e = p->listBox()->NextSelected(e))
            p->listBox()->Select(e, false);
    for (const OConnectionLine& rLine : pConnection->lines())
    {
        if (QvLBoxEntry* e =
                pSource->listBox()->findEntryByText(rLine.pLineData->sourceFieldName()))
            pSource->listBox()->Select(e);
        if (QvLBoxEntry* e =
                pDest->listBox()->findEntryByText(rLine.pLineData->destinationFieldName()))
            pDest->listBox()->Select(e);
    }
}

void OJoinTableView::deselectConnection(OTableConnection* pConnection)
{
    // A connection other than the selected one is left alone, so callers may pass what they have,
    // null included.
    if (!pConnection || pConnection != m_pSelectedConn)
        return;
    for (OTableWindow* p : {pConnection->sourceWindow(), pConnection->destinationWindow()})
        if (p && p->listBox())
            for (QvLBoxEntry* e = p->listBox()->FirstSelected(); e;
                 e = p->listBox()->NextSelected(e))
                p->listBox()->Select(e, false);
    pConnection->deselect();
    m_pSelectedConn = nullptr;
}

void OJoinTableView::markModified()
{
    if (!m_pController)
        return;
    m_pController->setModified(true);
    m_pController->InvalidateFeature(OJoinController::ID_ADD_TABLE);
    m_pController->InvalidateFeature(OJoinController::ID_ADD_RELATION);
}

// Takes over the action. With no controller to hand it to, it is deleted here.
void OJoinTableView::invalidateAndRecord(QfxUndoAction* pAction)
{
    Invalidate(INVALIDATE_NOCHILDREN);
    if (m_pController)
        m_pController->addUndoActionAndInvalidate(pAction);
    else
        delete pAction;
}

void OJoinTableView::startWindowMove(OTableWindow* pWindow, const Point& rViewPos)
{
    if (m_pController && m_pController->isReadOnly())
        return;
    m_pMovingWin = pWindow;
    // The distance from the window's corner to the pointer is kept through the move, so the window
    // does not jump to the pointer.
    m_aDragOffset =
        Point(rViewPos.X() - pWindow->GetPosPixel().X(), rViewPos.Y() - pWindow->GetPosPixel().Y());
    m_aLastMouse = rViewPos;
    // An empty frame is not drawn, so a plain click on the title shows none.
    m_aDragRect = Rectangle();
    pWindow->ToTop();
    // The press came in the title or icon; with the capture, the movements and the release arrive
    // at the view.
    CaptureMouse();
}

void OJoinTableView::startWindowResize(OTableWindow* pWindow, sal_uInt16 nSizingFlags)
{
    if ((m_pController && m_pController->isReadOnly()) || !nSizingFlags)
        return;
    m_pSizingWin = pWindow;
    m_nSizingFlags = nSizingFlags;
    m_aSizingRect = Rectangle(pWindow->GetPosPixel(), pWindow->GetSizePixel());
    CaptureMouse();
}

void OJoinTableView::onTableWindowSized(OTableWindow* pWindow, const Point& rOldPixel,
                                        const Size& rOldSize)
{
    // The former place is stored independent of scrolling, so that undo finds it after the view
    // was scrolled.
    const Point aOld(rOldPixel.X() + m_aScrollOffset.X(), rOldPixel.Y() + m_aScrollOffset.Y());
    invalidateAndRecord(
        new OJoinSizeTabWinUndoAct(this, pWindow->windowData()->windowName(), aOld, rOldSize));
}

// Swaps the stored place and size with the present ones, so a second call leads back again: after
// a change from 100 to 150 wide, the first call sets 100 and stores 150. The window is looked up
// by name, and if it is not on the view nothing is changed.
void OJoinSizeTabWinUndoAct::exchange()
{
    OTableWindow* pWindow = m_pOwner->findWindow(m_aWindowName);
    if (!pWindow)
        return;
    const Point aOffset = m_pOwner->scrollOffset();
    const Point aCurrent = pWindow->windowData()->position();
    const Size aCurrentSize = pWindow->GetSizePixel();
    pWindow->placeAt(Point(m_aStoredPixel.X() - aOffset.X(), m_aStoredPixel.Y() - aOffset.Y()));
    pWindow->resizeTo(m_aStoredSize);
    m_aStoredPixel = aCurrent;
    m_aStoredSize = aCurrentSize;
    for (const auto& pConnection : m_pOwner->connectionList())
        pConnection->recomputeLines();
    m_pOwner->Invalidate(INVALIDATE_NOCHILDREN);
}

void OJoinTableView::onTableWindowMoved(OTableWindow* pWindow, const Point& rOldPosition)
{
    invalidateAndRecord(
        new OJoinMoveTabWinUndoAct(this, pWindow->windowData()->windowName(), rOldPosition));
}

// Swaps the positions as the sizing action does. The lines need no recomputing here, since they
// are recalculated as they are drawn.
void OJoinMoveTabWinUndoAct::exchange()
{
    OTableWindow* pWindow = m_pOwner->findWindow(m_aWindowName);
    if (!pWindow)
        return;
    const Point aOffset = m_pOwner->scrollOffset();
    const Point aCurrent = pWindow->windowData()->position();
    pWindow->placeAt(
        Point(m_aStoredPosition.X() - aOffset.X(), m_aStoredPosition.Y() - aOffset.Y()));
    m_aStoredPosition = aCurrent;
    m_pOwner->Invalidate(INVALIDATE_NOCHILDREN);
}

void OJoinTableView::MouseMove(const MouseEvent& rMEvt)
{
    Window::MouseMove(rMEvt);
    if (m_pMovingWin)
    {
        m_aLastMouse = rMEvt.GetPosPixel();
        autoScroll();
    }
    else if (m_pSizingWin)
    {
        m_aSizingRect =
            m_pSizingWin->sizingRect(m_nSizingFlags, rMEvt.GetPosPixel(), GetOutputSizePixel());
        Invalidate(INVALIDATE_NOCHILDREN);
    }
}

void OJoinTableView::endWindowResize(const Point& rPos)
{
    OTableWindow* pSized = m_pSizingWin;
    // Cleared before the mouse is released and the window is changed, so that movements arriving
    // meanwhile do not continue the resize.
    m_pSizingWin = nullptr;
    if (IsMouseCaptured())
        ReleaseMouse();
    const Rectangle aRect = pSized->sizingRect(m_nSizingFlags, rPos, GetOutputSizePixel());
    const Point aOldPixel = pSized->GetPosPixel();
    const Size aOldSize = pSized->GetSizePixel();
    pSized->placeAt(aRect.TopLeft());
    pSized->resizeTo(aRect.GetSize());
    // A press on the edge without a change leaves no undo action behind.
    if (pSized->GetPosPixel() == aOldPixel && pSized->GetSizePixel() == aOldSize)
        return;
    for (const std::unique_ptr<OTableConnection>& pConnection : m_aConnections)
        pConnection->recomputeLines();
    onTableWindowSized(pSized, aOldPixel, aOldSize);
    pSized->Invalidate();
}

void OJoinTableView::endWindowMove(const Point& rPos)
{
    OTableWindow* pMoved = m_pMovingWin;
    m_pMovingWin = nullptr;
    m_aAutoScrollTimer.Stop();
    m_aDragRect = Rectangle();
    if (IsMouseCaptured())
        ReleaseMouse();
    // The window stays inside the view.
    const Size aOut = GetOutputSizePixel();
    const Size aSize = pMoved->GetSizePixel();
    // In a view 500 wide, a window of 120 let go at 450 is put at 500 - 120 - 1 = 379. One larger
    // than the view is put at 0.
    long x = std::max(rPos.X() - m_aDragOffset.X(), 0L);
    long y = std::max(rPos.Y() - m_aDragOffset.Y(), 0L);
    if (x + aSize.Width() > aOut.Width())
        x = std::max(aOut.Width() - aSize.Width() - 1, 0L);
    if (y + aSize.Height() > aOut.Height())
        y = std::max(aOut.Height() - aSize.Height() - 1, 0L);
    const Point aOld(pMoved->GetPosPixel().X() + m_aScrollOffset.X(),
                     pMoved->GetPosPixel().Y() + m_aScrollOffset.Y());
    Invalidate(INVALIDATE_NOCHILDREN);
    // A click without a move ends here, with no undo action. The positions are compared in the
    // design, so a window dropped at the same pixel after scrolling does count as moved.
    if (pMoved->windowData()->position() == Point(x + m_aScrollOffset.X(), y + m_aScrollOffset.Y()))
        return;
    pMoved->placeAt(Point(x, y));
    onTableWindowMoved(pMoved, aOld);
}

void OJoinTableView::MouseButtonDown(const MouseEvent& rMEvt)
{
    GrabFocus();
    Window::MouseButtonDown(rMEvt);
}

// Ends a move or resize first; otherwise the release is a click on the view. It selects the first
// connection under the pointer, or none beside the lines, and a double click opens it.
void OJoinTableView::MouseButtonUp(const MouseEvent& rMEvt)
{
    Window::MouseButtonUp(rMEvt);
    if (m_pMovingWin)
        return endWindowMove(rMEvt.GetPosPixel());
    if (m_pSizingWin)
        return endWindowResize(rMEvt.GetPosPixel());
    if (m_aConnections.empty())
        return;
    deselectConnection(m_pSelectedConn);
    for (const std::unique_ptr<OTableConnection>& pConnection : m_aConnections)
    {
        pConnection->recomputeLines();
        if (pConnection->hitsPoint(rMEvt.GetPosPixel()))
        {
            selectConnection(pConnection.get());
            if (rMEvt.GetClicks() == 2)
                onConnectionActivated(pConnection.get());
            break;
        }
    }
}

void OJoinTableView::KeyInput(const KeyEvent& rKEvt)
{
    const KeyCode& rCode = rKEvt.GetKeyCode();
    // Shift and Ctrl with Delete are left to the base class, as is Delete without a selected
    // connection.
    if (rCode.GetCode() == KEY_DELETE && !rCode.IsShift() && !rCode.IsMod1() && m_pSelectedConn)
    {
        removeConnection(m_pSelectedConn, true);
        return;
    }
    Window::KeyInput(rKEvt);
}

// Sees the keys before the field lists do, which is how Tab goes from window to window instead of
// being used in a list. Return opens the selected connection just while the view itself has the
// focus. Returning 1 keeps the key from going further.
long OJoinTableView::PreNotify(NotifyEvent& rNEvt)
{
    if (rNEvt.GetType() == EVENT_KEYINPUT && !m_aTableMap.empty())
    {
        const KeyCode& rCode = rNEvt.GetKeyEvent()->GetKeyCode();
        if (!rCode.IsMod1() && !rCode.IsMod2())
        {
            if (rCode.GetCode() == KEY_RETURN && !rCode.IsShift() && m_pSelectedConn && HasFocus())
            {
                onConnectionActivated(m_pSelectedConn);
                return 1;
            }
            if (rCode.GetCode() == KEY_TAB && HasChildPathFocus())
            {
                travel(!rCode.IsShift());
                return 1;
            }
        }
    }
    return Window::PreNotify(rNEvt);
}

// Goes round the windows in the order of their names and then the connections: with windows A and
// B and one connection, forward is A, B, the connection, A. At least one window must exist, since
// the first and last are taken without a check; PreNotify sees to that.
void OJoinTableView::travel(bool bForward)
{
    std::vector<OTableWindow*> aWindows;
    for (const auto& rEntry : m_aTableMap)
        aWindows.push_back(rEntry.second);
    const auto itFocus = std::find_if(aWindows.begin(), aWindows.end(),
                                      [](OTableWindow* p) { return p->HasChildPathFocus(); });
    const size_t nConnections = m_aConnections.size();
    const auto selectAt = [this](size_t n)
    {
        GrabFocus();
        selectConnection(m_aConnections[n].get());
    };
    OTableWindow* pTarget = nullptr;
    if (itFocus == aWindows.end())
    {
        // The number of connections serves as "none selected", being no valid index.
        size_t nSelected = nConnections;
        for (size_t i = 0; i < nConnections; ++i)
            if (m_aConnections[i].get() == m_pSelectedConn)
                nSelected = i;
        if (nSelected < nConnections)
        {
            // From the last line on to the first window, from the first back to the last.
            if (bForward ? nSelected + 1 == nConnections : nSelected == 0)
            {
                deselectConnection(m_pSelectedConn);
                pTarget = bForward ? aWindows.front() : aWindows.back();
            }
            else
                return selectAt(bForward ? nSelected + 1 : nSelected - 1);
        }
        else if (nConnections)
            return selectAt(bForward ? 0 : nConnections - 1);
        else
            pTarget = bForward ? aWindows.front() : aWindows.back();
    }
    else
    {
        const size_t nAt = size_t(itFocus - aWindows.begin());
        if (nConnections && bForward && nAt + 1 == aWindows.size())
            return selectAt(0);
        if (nConnections && !bForward && nAt == 0)
            return selectAt(nConnections - 1);
        // The size is added before 1 is taken off because the index is unsigned: of three windows,
        // going back from 0 gives (0 + 3 - 1) % 3 = 2.
        pTarget = aWindows[bForward ? (nAt + 1) % aWindows.size()
                                    : (nAt + aWindows.size() - 1) % aWindows.size()];
    }
    if (pTarget->listBox())
        pTarget->listBox()->GrabFocus();
    else
        pTarget->GrabFocus();
    scrollWindowIntoView(pTarget);
}

void OJoinTableView::Paint(const Rectangle& rRect)
{
    Window::Paint(rRect);
    for (const std::unique_ptr<OTableConnection>& pConnection : m_aConnections)
        pConnection->draw(*this);
    // Drawn once more so that it lies over the lines that cross it.
    if (m_pSelectedConn)
        m_pSelectedConn->draw(*this);
    // Where a moved or sized window will go.
    const Rectangle& rTrack = m_pMovingWin ? m_aDragRect : m_aSizingRect;
    if ((m_pMovingWin || m_pSizingWin) && !rTrack.IsEmpty())
    {
        SetLineColor(Color(COL_GRAY));
        // Without a fill colour just the outline is drawn, and the lines under it stay visible.
        SetFillColor();
        DrawRect(rTrack);
    }
}

} // namespace dared
