// The field list window.
#include <dlg/addfieldwindow.hxx>

#include <misc/reportdata.hxx>
#include <properties/metadata.hxx>

#include <dbcommon/dbtools.hxx>
#include <dbcommon/statementcomposer.hxx>

#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/qdb/XParametersSupplier.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>
#include <cppo/exception.hxx>
#include <guikit/event.hxx>
#include <rtl/ref.hxx>
#include <shapekit/dbaexchange.hxx>
#include <uitools/transfer.hxx>

#include <algorithm>
#include <cstdlib>

namespace rptui
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace qdbc = com::tav::quor::qdbc;
namespace qdb = com::tav::quor::qdb;
namespace qdbcx = com::tav::quor::qdbcx;
namespace container = com::tav::quor::container;
using rtl::OUString;

// Lists the columns and parameters of a report command and hands the selected or dragged ones to
// handlers set from outside. The list box turns mouse and key events into calls on the window; the
// window keeps the names in source order in m_aFields, and fillList shows them in the current sort
// mode. The list stays empty until reloadFields has read the row set, and setConnection has to
// come before that if its connection is to be used. A drag runs from MouseButtonDown through
// startDrag to dragEnded, with the mouse captured in between.
OAddFieldWindowListBox::OAddFieldWindowListBox(OAddFieldWindow& rOwner, Window* pParent)
    : ListBox(pParent, WB_BORDER | WB_TABSTOP), m_rOwner(rOwner)
{
    SetHelpId("64473");
}

void OAddFieldWindowListBox::DoubleClick()
{
    ListBox::DoubleClick();
    m_rOwner.insertSelection();
}

void OAddFieldWindowListBox::Select()
{
    ListBox::Select();
    m_rOwner.selectionChanged();
}

void OAddFieldWindowListBox::KeyInput(const KeyEvent& rKEvt)
{
    const KeyCode& rCode = rKEvt.GetKeyCode();
    // Return is swallowed only when insertSelection finds a handler; without one, or with a
    // modifier held, the key goes on to the list box.
    if (rCode.GetCode() == KEY_RETURN && !rCode.GetModifier() && m_rOwner.insertSelection())
        return;
    ListBox::KeyInput(rKEvt);
}

void OAddFieldWindowListBox::MouseButtonDown(const MouseEvent& rMEvt)
{
    ListBox::MouseButtonDown(rMEvt);
    // Only a single left press on an entry arms a drag; a double click, another button or a press
    // off the entries disarms it.
    m_bMayDrag = rMEvt.IsLeft() && rMEvt.GetClicks() == 1 &&
                 GetEntryPosAt(rMEvt.GetPosPixel()) != LISTBOX_ENTRY_NOTFOUND;
    m_aPressPos = rMEvt.GetPosPixel();
}

void OAddFieldWindowListBox::MouseMove(const MouseEvent& rMEvt)
{
    constexpr long DRAG_DISTANCE = 4;
    const Point aPos = rMEvt.GetPosPixel();
    // The distance is the sum of both axes: 3 pixels across and 1 down make 4 and start nothing, 3
    // across and 2 down make 5 and start the drag.
    if (m_bMayDrag && rMEvt.IsLeft() &&
        std::abs(aPos.X() - m_aPressPos.X()) + std::abs(aPos.Y() - m_aPressPos.Y()) > DRAG_DISTANCE)
    {
        // Cleared before the attempt, so one press makes at most one, even if startDrag refuses.
        // The entry is looked up where the button went down, since the pointer may be over a
        // neighbour by now.
        m_bMayDrag = false;
        m_bDragging = m_rOwner.startDrag(GetEntryPosAt(m_aPressPos));
        // The release comes here wherever the pointer is let go.
        if (m_bDragging)
            CaptureMouse();
        return;
    }
    ListBox::MouseMove(rMEvt);
}

void OAddFieldWindowListBox::MouseButtonUp(const MouseEvent& rMEvt)
{
    m_bMayDrag = false;
    if (!m_bDragging)
        return ListBox::MouseButtonUp(rMEvt);
    // The flag and the capture are given up before dragEnded, so the drop handler it calls finds
    // the mouse free.
    m_bDragging = false;
    ReleaseMouse();
    // As the toolkit's drags go: Ctrl copies, Ctrl+Shift links, no key moves.
    const sal_Int8 nAction = !rMEvt.IsMod1()   ? DND_ACTION_MOVE
                             : rMEvt.IsShift() ? DND_ACTION_LINK
                                               : DND_ACTION_COPY;
    // Shift without Ctrl still counts as a move, because Shift is looked at only when Ctrl is
    // held. The point becomes screen pixels since the release may lie over another window.
    m_rOwner.dragEnded(OutputToScreenPixel(rMEvt.GetPosPixel()), nAction);
}

OAddFieldWindow::OAddFieldWindow(Window* pParent,
                                 const orv::Reference<beans::XPropertySet>& xRowSet)
    : FloatingWindow(pParent, WB_MOVEABLE | WB_CLOSEABLE | WB_SIZEABLE), m_xRowSet(xRowSet),
      m_pListBox(std::make_unique<OAddFieldWindowListBox>(*this, this)),
      m_pToolBox(std::make_unique<ToolBox>(this))
{
    SetHelpId("64474");
    SetText(reportResourceText(RID_STR_FIELDSELECTION));
    m_pToolBox->InsertItem(FIELD_LIST_SORT_ASCENDING, u"Sort Ascending", TIB_CHECKABLE);
    m_pToolBox->InsertItem(FIELD_LIST_SORT_DESCENDING, u"Sort Descending", TIB_CHECKABLE);
    m_pToolBox->InsertItem(FIELD_LIST_REMOVE_SORT, u"Remove Sorting");
    m_pToolBox->InsertSeparator();
    m_pToolBox->InsertItem(FIELD_LIST_INSERT, reportResourceText(RID_STR_INSERT));
    // Matches the initial value of m_eSortMode; change the two together.
    m_pToolBox->CheckItem(FIELD_LIST_SORT_ASCENDING);
    m_pToolBox->EnableItem(FIELD_LIST_INSERT, false);
    m_pToolBox->SetSelectHdl(LINK(this, OAddFieldWindow, OnToolBoxSelect));
    m_pListBox->Show();
    m_pToolBox->Show();
    // The 12 pixels are the left and right margins of 6 that Resize keeps. A tool box 200 wide
    // gives a window of 212, one 150 wide gives the minimum of 180.
    SetOutputSizePixel(
        Size(std::max<long>(m_pToolBox->CalcWindowSizePixel().Width() + 12, 180), 220));
}

OAddFieldWindow::~OAddFieldWindow()
{
    // The children go while this window is still whole. reset() nulls the pointer before it
    // deletes the list box, so a GetFocus arriving meanwhile finds null and leaves the list alone.
    m_pToolBox.reset();
    m_pListBox.reset();
}

IMPL_LINK_NOARG(OAddFieldWindow, OnToolBoxSelect)
{
    selectToolBoxItem(m_pToolBox->GetCurItemId());
    return 0;
}

void OAddFieldWindow::selectToolBoxItem(sal_uInt16 nItemId)
{
    switch (nItemId)
    {
    case FIELD_LIST_INSERT:
        insertSelection();
        // Inserting changes no sort mode, so the check marks below need no update.
        return;
    case FIELD_LIST_SORT_ASCENDING:
    case FIELD_LIST_SORT_DESCENDING:
    {
        const bool bAscending = nItemId == FIELD_LIST_SORT_ASCENDING;
        // The mode is already on: the list needs no refill, but the break still leads to the check
        // marks, which are set again from the mode.
        if (m_eSortMode == (bAscending ? SORT_ASCENDING : SORT_DESCENDING))
            break;
        m_eSortMode = bAscending ? SORT_ASCENDING : SORT_DESCENDING;
        fillList();
        break;
    }
    case FIELD_LIST_REMOVE_SORT:
        // Set before reloadFields, which ends in fillList and so shows the freshly read names in
        // source order.
        m_eSortMode = SORT_NONE;
        reloadFields();
        break;
    default:
        return;
    }
    m_pToolBox->CheckItem(FIELD_LIST_SORT_ASCENDING, m_eSortMode == SORT_ASCENDING);
    m_pToolBox->CheckItem(FIELD_LIST_SORT_DESCENDING, m_eSortMode == SORT_DESCENDING);
    m_pToolBox->CheckItem(FIELD_LIST_REMOVE_SORT, false);
}

void OAddFieldWindow::fillList()
{
    // Sorting works on a copy, so m_aFields keeps the source order for SORT_NONE.
    std::vector<OUString> aShown = m_aFields;
    if (m_eSortMode != SORT_NONE)
        std::stable_sort(aShown.begin(), aShown.end(),
                         [this](const OUString& a, const OUString& b) {
                             // Descending swaps the operands instead of negating the result: equal
                             // names then compare as not less both ways, which stable_sort
                             // requires, and keep their source order.
                             return m_eSortMode == SORT_ASCENDING ? a.compareTo(b) < 0
                                                                  : b.compareTo(a) < 0;
                         });
    m_pListBox->Clear();
    for (const OUString& r : aShown)
        m_pListBox->InsertEntry(r);
    // Refilling replaces the entries from code, so the Insert item is brought in line here without
    // counting on a Select event.
    selectionChanged();
    Invalidate();
}

void OAddFieldWindow::selectionChanged()
{
    m_pToolBox->EnableItem(FIELD_LIST_INSERT, m_pListBox->GetSelectEntryCount() > 0);
}

// The result tells whether a handler was called, not whether a field was selected: the handler
// also runs on an empty selection. It gets no arguments and can fetch the fields with
// collectFieldDescriptors.
bool OAddFieldWindow::insertSelection()
{
    if (!m_fInsert)
        return false;
    m_fInsert();
    return true;
}

bool OAddFieldWindow::startDrag(sal_uInt16 nPos)
{
    if (nPos >= m_pListBox->GetEntryCount())
        return false;
    // The report's data (command, its type, connection) and the column's name, as a column
    // of a row set is dragged.
    const rtl::Reference<qvx::OColumnTransferable> xColumn =
        new qvx::OColumnTransferable(m_xRowSet, m_pListBox->GetEntry(nPos), nullptr, m_xConnection,
                                     qvx::CTF_FIELD_DESCRIPTOR | qvx::CTF_COLUMN_DESCRIPTOR);
    xColumn->StartDrag(m_pListBox.get(), DND_ACTION_COPYMOVE | DND_ACTION_LINK);
    // True only if StartDrag left this very drag running. On false the list box neither captures
    // the mouse nor calls dragEnded later.
    return TransferableHelper::GetRunningDrag() == xColumn.get();
}

void OAddFieldWindow::dragEnded(const Point& rScreen, sal_Int8 nAction)
{
    // The handler goes first, as it may drop the running drag on a target; only a drag still
    // running afterwards is ended below.
    if (m_fDrop)
        m_fDrop(rScreen, nAction);
    // A drag nobody took ends without an action.
    if (TransferableHelper::GetRunningDrag())
        TransferableHelper::DropRunningDrag(nullptr, Point(), DND_ACTION_NONE);
}

void OAddFieldWindow::reloadFields()
{
    m_aFields.clear();
    // The plain title is set first and stays if the reading below throws; the command is added
    // only after it succeeded.
    SetText(reportResourceText(RID_STR_FIELDSELECTION));
    bool bHasCommand = false;
    if (m_xRowSet.is())
    {
        try
        {
            m_xRowSet->getPropertyValue(u"Command") >>= m_sCommand;
            m_xRowSet->getPropertyValue(u"CommandType") >>= m_nCommandType;
            m_xRowSet->getPropertyValue(u"EscapeProcessing") >>= m_bEscapeProcessing;
            // A local copy: the row set's own connection serves this one reading, and
            // m_xConnection stays as setConnection left it.
            orv::Reference<qdbc::XConnection> xConnection = m_xConnection;
            if (!xConnection.is())
                m_xRowSet->getPropertyValue(u"ActiveConnection") >>= xConnection;
            // Settled before the columns are read, so if that fails the sort items are still
            // enabled for the names read so far.
            bHasCommand = xConnection.is() && !m_sCommand.isEmpty();
            if (bHasCommand)
            {
                // A stored query's columns are those of the statement it keeps.
                const ResolvedCommand aCommand =
                    resolveCommand(xConnection, m_nCommandType, m_sCommand);
                appendColumnsAndParameters(xConnection, aCommand.nCommandType, aCommand.sCommand);
            }
            SetText(reportResourceText(RID_STR_FIELDSELECTION) + u" " + m_sCommand);
        }
        catch (const orv::Exception&)
        {
            // A data source that cannot tell its fields leaves the list as far as it was read.
            cppo::logDroppedException();
        }
    }
    for (const sal_uInt16 nItem :
         {FIELD_LIST_SORT_ASCENDING, FIELD_LIST_SORT_DESCENDING, FIELD_LIST_REMOVE_SORT})
        m_pToolBox->EnableItem(nItem, bHasCommand);
    // Runs without a row set or after a failure too, so entries of an earlier command do not stay
    // in the list.
    fillList();
}

void OAddFieldWindow::appendColumnsAndParameters(
    const orv::Reference<qdbc::XConnection>& xConnection, sal_Int32 nCommandType,
    const OUString& rCommand)
{
    dbtools::StatementComposer aComposer(xConnection, rCommand, nCommandType, m_bEscapeProcessing);
    const orv::Reference<orv::XInterface> xComposer(aComposer.getComposer(), orv::QUERY);
    // Skips a null list, items without a name and names already in m_aFields. With the columns ID
    // and Name, the parameters ID and From add only From.
    const auto appendNames = [this](const orv::Reference<container::XIndexAccess>& xList)
    {
        for (sal_Int32 i = 0; xList.is() && i < xList->getCount(); ++i)
        {
            OUString aName;
            if (const orv::Reference<beans::XPropertySet> xItem(xList->getByIndex(i), orv::QUERY);
                xItem.is() && (xItem->getPropertyValue(u"Name") >>= aName) && !aName.isEmpty() &&
                std::find(m_aFields.begin(), m_aFields.end(), aName) == m_aFields.end())
                m_aFields.push_back(aName);
        }
    };
    // The names are fetched as a whole before the first is appended, so an SQLException leaves
    // none of them behind and the fallback starts from an unchanged list.
    try
    {
        // The result's columns as the database names them.
        for (const OUString& rName :
             dbtools::getFieldNamesByCommandDescriptor(xConnection, nCommandType, rCommand))
            m_aFields.push_back(rName);
    }
    catch (const qdbc::SQLException&)
    {
        // A statement with parameters does not run unbound: its columns as it names them.
        const orv::Reference<qdbcx::XColumnsSupplier> xColumns(xComposer, orv::QUERY);
        // Without columns from the composer there is no fallback: the SQLException goes on to
        // reloadFields, which logs it, and the parameters are not read.
        if (!xColumns.is())
            throw;
        appendNames(orv::Reference<container::XIndexAccess>(xColumns->getColumns(), orv::QUERY));
    }
    // The command's parameters follow its columns, each name once.
    const orv::Reference<qdb::XParametersSupplier> xParameters(xComposer, orv::QUERY);
    if (xParameters.is())
        appendNames(xParameters->getParameters());
}

orv::Sequence<beans::PropertyValue> OAddFieldWindow::collectFieldDescriptors() const
{
    std::vector<beans::PropertyValue> aFields;
    // The index counts selected entries, not rows: with rows 2 and 5 selected it runs over 0 and
    // 1. No selection gives an empty sequence.
    for (sal_uInt16 i = 0; i < m_pListBox->GetSelectEntryCount(); ++i)
    {
        // Command and CommandType are the row set's own values as last read, not the resolved
        // statement, so a stored query is still passed on by its name.
        const orv::Sequence<beans::PropertyValue> aDescriptor{
            beans::PropertyValue(u"ColumnName", 0, orv::Any(m_pListBox->GetSelectEntry(i)),
                                 beans::PropertyState_DIRECT_VALUE),
            beans::PropertyValue(u"Command", 0, orv::Any(m_sCommand),
                                 beans::PropertyState_DIRECT_VALUE),
            beans::PropertyValue(u"CommandType", 0, orv::Any(m_nCommandType),
                                 beans::PropertyState_DIRECT_VALUE),
            beans::PropertyValue(u"EscapeProcessing", 0, orv::Any(m_bEscapeProcessing),
                                 beans::PropertyState_DIRECT_VALUE),
            beans::PropertyValue(u"ActiveConnection", 0, orv::Any(m_xConnection),
                                 beans::PropertyState_DIRECT_VALUE)};
        aFields.emplace_back(OUString(), 0, orv::Any(aDescriptor),
                             beans::PropertyState_DIRECT_VALUE);
    }
    return orv::Sequence<beans::PropertyValue>(aFields.data(), sal_Int32(aFields.size()));
}

void OAddFieldWindow::Resize()
{
    // A margin of 4 by 4 application-font units (6 by 8 pixels); the tool box above the list.
    const Size aSize = GetOutputSizePixel();
    const Size aBox = m_pToolBox->CalcWindowSizePixel();
    m_pToolBox->SetPosSizePixel(Point(6, 8), aBox);
    // 8 pixels above the tool box and 8 below it. With a box 30 high in a window of 212 by 220,
    // the list starts at 46 and is 200 by 166; the lower bound of 1 keeps its size positive in a
    // tiny window.
    const long nTop = aBox.Height() + 16;
    m_pListBox->SetPosSizePixel(Point(6, nTop), Size(std::max(aSize.Width() - 12, 1L),
                                                     std::max(aSize.Height() - 8 - nTop, 1L)));
}

void OAddFieldWindow::GetFocus()
{
    FloatingWindow::GetFocus();
    if (m_pListBox)
        m_pListBox->GrabFocus();
}
} // namespace rptui
