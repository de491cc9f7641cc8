// The sorting and grouping window.
#include <dlg/groupsorting.hxx>

#include <misc/featureids.hxx>
#include <report/reportexchange.hxx>

#include <dbcommon/dbtools.hxx>

#include <uitools/undo.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <cppo/exception.hxx>
#include <guikit/event.hxx>
#include <guikit/menu.hxx>
#include <rtl/ref.hxx>

#include <algorithm>
#include <cstdlib>

namespace rptui
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace qdbc = com::tav::quor::qdbc;
namespace report = com::tav::quor::report;
namespace datatransfer = com::tav::quor::datatransfer;
using rtl::OUString;

namespace
{
// Wraps a name and a value as one argument of a controller command.
beans::PropertyValue arg(const char16_t* pName, const orv::Any& rValue)
{
    return beans::PropertyValue(pName, 0, rValue, beans::PropertyState_DIRECT_VALUE);
}

// One entry of the group-on list: the text shown and the value stored in the group. The value
// travels as entry data, because the same list position stands for different kinds depending on
// the column's type.
struct GroupOnEntry
{
    const char16_t* pText;
    sal_Int16 nKind;
};

const GroupOnEntry g_aTextGroupOn[] = {{u"Prefix characters", 1}};
const GroupOnEntry g_aDateGroupOn[] = {{u"Year", 2}, {u"Quarter", 3}, {u"Month", 4}, {u"Week", 5},
                                       {u"Day", 6},  {u"Hour", 7},    {u"Minute", 8}};
const GroupOnEntry g_aOtherGroupOn[] = {{u"Interval", 9}};

// Where each group-on kind stands in the list.
const sal_uInt16 g_aGroupOnPosition[] = {0, 1, 1, 2, 3, 4, 5, 6, 7, 1};

// The texts of the labels, in the order of the property controls.
const char16_t* const g_aLabels[] = {u"Sorting",  u"Group Header",   u"Group Footer",
                                     u"Group On", u"Group Interval", u"Keep Together"};
const long GROUP_LINE_HEIGHT = 22;
const long GROUP_LABEL_WIDTH = 110;
// How far (pixels) a pressed row moves before it is dragged.
const long DRAG_DISTANCE = 4;
} // namespace

OGroupRowsBox::OGroupRowsBox(OGroupsSortingDialog& rOwner, Window* pParent)
    : ListBox(pParent, WB_BORDER | WB_TABSTOP), DropTargetHelper(this), m_rOwner(rOwner)
{
}

// Only a single left click arms a drag. The position is kept so that MouseMove can measure how far
// the pointer has gone since the press.
void OGroupRowsBox::MouseButtonDown(const MouseEvent& rMEvt)
{
    ListBox::MouseButtonDown(rMEvt);
    m_bMayDrag = rMEvt.IsLeft() && rMEvt.GetClicks() == 1;
    m_aPressPos = rMEvt.GetPosPixel();
}

void OGroupRowsBox::MouseMove(const MouseEvent& rMEvt)
{
    ListBox::MouseMove(rMEvt);
    const Point aPos = rMEvt.GetPosPixel();
    // More than 4 pixels along one axis is enough: a move of 5 across starts the drag, 4 across
    // and 4 down does not.
    if (m_bMayDrag && rMEvt.IsLeft() &&
        (std::abs(aPos.X() - m_aPressPos.X()) > DRAG_DISTANCE ||
         std::abs(aPos.Y() - m_aPressPos.Y()) > DRAG_DISTANCE))
    {
        // Disarmed before the drag starts, so that one press begins at most one drag from here
        // however far the mouse goes on moving.
        m_bMayDrag = false;
        m_rOwner.startDrag();
    }
}

void OGroupRowsBox::MouseButtonUp(const MouseEvent& rMEvt)
{
    m_bMayDrag = false;
    // The drag runs inside the process: releasing the button over the rows drops it here.
    if (m_rOwner.isOwnDrag())
    {
        TransferableHelper::DropRunningDrag(this, rMEvt.GetPosPixel(), DND_ACTION_MOVE);
        return;
    }
    ListBox::MouseButtonUp(rMEvt);
}

sal_Int8 OGroupRowsBox::AcceptDrop(const AcceptDropEvent& rEvt)
{
    return m_rOwner.acceptDrop(rEvt);
}

sal_Int8 OGroupRowsBox::ExecuteDrop(const ExecuteDropEvent& rEvt)
{
    return m_rOwner.executeDrop(rEvt);
}

// The keys handled here return without reaching the list. Delete counts only without Shift and
// Mod1, and the clipboard keys need Mod1 alone, so other combinations keep the list's own
// behaviour.
void OGroupRowsBox::KeyInput(const KeyEvent& rKEvt)
{
    const KeyCode& rCode = rKEvt.GetKeyCode();
    if (rCode.GetCode() == KEY_DELETE && !rCode.IsShift() && !rCode.IsMod1())
    {
        m_rOwner.deleteCurrentGroup();
        return;
    }
    if (rCode.IsMod1() && !rCode.IsShift() && !rCode.IsMod2())
        switch (rCode.GetCode())
        {
        case KEY_C:
            m_rOwner.copyCurrentGroup();
            return;
        case KEY_X:
            m_rOwner.cutCurrentGroup();
            return;
        case KEY_V:
            m_rOwner.pasteGroups();
            return;
        default:
            break;
        }
    ListBox::KeyInput(rKEvt);
}

// A position taken from the mouse means something different from one sent by the keyboard, so the
// dialog is told which it is and looks for a row under it only for the mouse.
void OGroupRowsBox::Command(const CommandEvent& rCEvt)
{
    if (rCEvt.GetCommand() == COMMAND_CONTEXTMENU)
        m_rOwner.executeContextMenu(rCEvt.GetMousePosPixel(), rCEvt.IsMouseEvent());
    else if (rCEvt.GetCommand() == COMMAND_STARTDRAG)
        m_rOwner.startDrag();
    else
        ListBox::Command(rCEvt);
}

// The list takes over the selection first, since rowSelected reads the current row from it.
void OGroupRowsBox::Select()
{
    ListBox::Select();
    m_rOwner.rowSelected();
}

OExpressionBox::OExpressionBox(OGroupsSortingDialog& rOwner, Window* pParent)
    : ComboBox(pParent, WB_BORDER | WB_TABSTOP), m_rOwner(rOwner)
{
    SetHelpId("64461");
}

// Typed text is stored on Enter without a modifier, and the key goes no further. Other keys are
// normal editing and leave the group alone.
void OExpressionBox::KeyInput(const KeyEvent& rKEvt)
{
    if (rKEvt.GetKeyCode().GetCode() == KEY_RETURN && !rKEvt.GetKeyCode().GetModifier())
    {
        m_rOwner.saveModified();
        return;
    }
    ComboBox::KeyInput(rKEvt);
}

// Picking a column stores it at once, with no Enter needed; on the empty row this creates the
// group.
void OExpressionBox::Select()
{
    ComboBox::Select();
    m_rOwner.saveModified();
}

// The groups are fetched from the report once and kept, so every row index in this window refers
// to that one container. Filling the rows comes last, because it ends in rowSelected, which uses
// nearly all the other controls.
OGroupsSortingDialog::OGroupsSortingDialog(Window* pParent, bool bReadOnly,
                                           IGroupsSortingHost& rController)
    : FloatingWindow(pParent, WB_MOVEABLE | WB_CLOSEABLE | WB_SIZEABLE), m_rController(rController),
      m_bReadOnly(bReadOnly), m_xGroups(rController.groupsReport()->getGroups()),
      m_pCaption(std::make_unique<FixedText>(this)),
      m_pRows(std::make_unique<OGroupRowsBox>(*this, this)),
      m_pExpression(std::make_unique<OExpressionBox>(*this, this)),
      m_pUp(std::make_unique<PushButton>(this)), m_pDown(std::make_unique<PushButton>(this)),
      m_pOrder(std::make_unique<ListBox>(this, WB_DROPDOWN | WB_BORDER | WB_TABSTOP)),
      m_pHeader(std::make_unique<ListBox>(this, WB_DROPDOWN | WB_BORDER | WB_TABSTOP)),
      m_pFooter(std::make_unique<ListBox>(this, WB_DROPDOWN | WB_BORDER | WB_TABSTOP)),
      m_pGroupOn(std::make_unique<ListBox>(this, WB_DROPDOWN | WB_BORDER | WB_TABSTOP)),
      m_pInterval(std::make_unique<Edit>(this, WB_BORDER | WB_TABSTOP)),
      m_pKeepTogether(std::make_unique<ListBox>(this, WB_DROPDOWN | WB_BORDER | WB_TABSTOP)),
      m_pHelp(std::make_unique<FixedText>(this))
{
    SetText(u"Sorting and Grouping");
    m_pCaption->SetText(u"Field/Expression");
    m_pUp->SetText(u"Up");
    m_pDown->SetText(u"Down");
    // Both buttons share one handler, which tells them apart by the pointer it receives.
    m_pUp->SetClickHdl(LINK(this, OGroupsSortingDialog, OnMoveClicked));
    m_pDown->SetClickHdl(LINK(this, OGroupsSortingDialog, OnMoveClicked));
    for (const char16_t* p : g_aLabels)
    {
        m_aLabels.push_back(std::make_unique<FixedText>(this));
        m_aLabels.back()->SetText(p);
        m_aLabels.back()->Show();
    }
    // The positions in these lists carry meaning. Entry 0 is read as true for the order, the
    // header and the footer, and the position in the keep-together list is itself the stored
    // value, 0 to 2. Reordering the texts would change what gets stored.
    for (const char16_t* p : {u"Ascending", u"Descending"})
        m_pOrder->InsertEntry(p);
    for (ListBox* pList : {m_pHeader.get(), m_pFooter.get()})
        for (const char16_t* p : {u"Present", u"Not present"})
            pList->InsertEntry(p);
    for (const char16_t* p : {u"No", u"Whole Group", u"With First Detail"})
        m_pKeepTogether->InsertEntry(p);
    for (ListBox* pList : {m_pOrder.get(), m_pHeader.get(), m_pFooter.get(), m_pGroupOn.get(),
                           m_pKeepTogether.get()})
        pList->SetSelectHdl(LINK(this, OGroupsSortingDialog, OnPropertySelected));
    m_pInterval->SetModifyHdl(LINK(this, OGroupsSortingDialog, OnIntervalModified));
    m_pHelp->SetText(u"Select the field or type the expression to sort or group on.");
    for (Window* p : std::initializer_list<Window*>{
             m_pCaption.get(), m_pRows.get(), m_pExpression.get(), m_pUp.get(), m_pDown.get(),
             m_pOrder.get(), m_pHeader.get(), m_pFooter.get(), m_pGroupOn.get(), m_pInterval.get(),
             m_pKeepTogether.get(), m_pHelp.get()})
        p->Show();
    SetOutputSizePixel(Size(340, 420));
    // The columns are loaded before the rows, so the expression box has its entries by the time
    // the first row's expression is shown in it.
    loadColumns();
    fillRows(0);
}

OGroupsSortingDialog::~OGroupsSortingDialog() = default;

// Returns -1 when nothing is selected. The index can equal the number of groups, which is the
// empty row at the end.
sal_Int32 OGroupsSortingDialog::currentRow() const
{
    const sal_uInt16 nPos = m_pRows->GetSelectEntryPos();
    return nPos == LISTBOX_ENTRY_NOTFOUND ? -1 : sal_Int32(nPos);
}

// Null both without a selection and on the empty row. Callers use this to tell an existing group
// from a place for a new one.
orv::Reference<report::XGroup> OGroupsSortingDialog::currentGroup() const
{
    const sal_Int32 nRow = currentRow();
    if (nRow < 0 || nRow >= m_xGroups->getCount())
        return nullptr;
    return orv::Reference<report::XGroup>(m_xGroups->getByIndex(nRow), orv::QUERY);
}

// Rebuilds the list from the container and selects nCurrent, limited to the rows there are. The
// empty row guarantees at least one entry, so the upper limit is not below 0. While m_bFilling is
// set rowSelected does nothing; it is called once by hand when the list is complete.
void OGroupsSortingDialog::fillRows(sal_Int32 nCurrent)
{
    m_bFilling = true;
    m_pRows->Clear();
    for (sal_Int32 i = 0; i < m_xGroups->getCount(); ++i)
        m_pRows->InsertEntry(
            orv::Reference<report::XGroup>(m_xGroups->getByIndex(i), orv::QUERY_THROW)
                ->getExpression());
    // One empty row at the end takes a new group.
    m_pRows->InsertEntry(OUString());
    m_pRows->SelectEntryPos(
        sal_uInt16(std::clamp<sal_Int32>(nCurrent, 0, m_pRows->GetEntryCount() - 1)));
    m_bFilling = false;
    rowSelected();
}

// Keeps the row index rather than the group: after a change from outside, the same position may
// show another group. Without a selection, -1 is raised to the first row.
void OGroupsSortingDialog::refresh()
{
    fillRows(currentRow());
}

// The connection and a command are both needed to ask for columns. On failure the box simply has
// no entries.
void OGroupsSortingDialog::loadColumns()
{
    m_aColumns.clear();
    m_pExpression->Clear();
    try
    {
        const orv::Reference<report::XReportDefinition> xReport = m_rController.groupsReport();
        if (m_rController.groupsConnection().is() && !xReport->getCommand().isEmpty())
            m_aColumns = dbtools::getFieldNamesByCommandDescriptor(
                m_rController.groupsConnection(), xReport->getCommandType(), xReport->getCommand());
    }
    catch (const orv::Exception&)
    {
        // Without the columns the expression is typed.
        cppo::logDroppedException();
    }
    for (const OUString& s : m_aColumns)
        m_pExpression->InsertEntry(s);
}

// Brings the controls in line with the selected row. On the empty row the expression is blank and
// the properties are disabled, as there is no group yet to hold them.
void OGroupsSortingDialog::rowSelected()
{
    if (m_bFilling)
        return;
    const orv::Reference<report::XGroup> xGroup = currentGroup();
    m_pExpression->SetText(xGroup.is() ? xGroup->getExpression() : OUString());
    const sal_Int32 nRow = currentRow();
    const sal_Int32 nCount = m_xGroups->getCount();
    // With three groups, row 0 can only go down, row 2 only up, and row 3, the empty one, neither
    // way.
    m_pUp->Enable(nCount >= 2 && nRow > 0 && nRow < nCount);
    m_pDown->Enable(nCount >= 2 && nRow >= 0 && nRow < nCount - 1);
    for (Window* p :
         std::initializer_list<Window*>{m_pOrder.get(), m_pHeader.get(), m_pFooter.get(),
                                        m_pGroupOn.get(), m_pInterval.get(), m_pKeepTogether.get()})
        p->Enable(xGroup.is());
    for (const auto& p : m_aLabels)
        p->Enable(xGroup.is());
    // showGroupProperties uses the current group without a check, so it must be called only when
    // there is one. It also comes after the general enabling, because it may disable the interval
    // again.
    if (xGroup.is())
        showGroupProperties();
    Invalidate();
}

// Types are looked up only for command type 0 and with a connection. Everything else counts as
// text, including an expression that matches no column and so yields no row.
sal_Int32 OGroupsSortingDialog::columnType(const OUString& rName) const
{
    try
    {
        const orv::Reference<report::XReportDefinition> xReport = m_rController.groupsReport();
        const orv::Reference<qdbc::XConnection>& xConnection = m_rController.groupsConnection();
        if (!xConnection.is() || xReport->getCommandType() != 0)
            return qdbc::DataType::VARCHAR;
        const orv::Reference<qdbc::XResultSet> xColumns =
            xConnection->getMetaData()->getColumns(orv::Any(), u"%", xReport->getCommand(), rName);
        const orv::Reference<qdbc::XRow> xRow(xColumns, orv::QUERY_THROW);
        // Field 5 of the metadata row holds the column's data type, which is compared with the
        // DataType constants in fillGroupOn.
        if (xColumns->next())
            return xRow->getInt(5);
    }
    catch (const orv::Exception&)
    {
        // A column that cannot be read counts as text.
        cppo::logDroppedException();
    }
    return qdbc::DataType::VARCHAR;
}

// Rebuilds the choices for the column's type and selects the group's kind. "Each Value" is always
// entry 0 with kind 0, and the other entries depend on the type.
void OGroupsSortingDialog::fillGroupOn(sal_Int32 nColumnType, sal_Int16 nGroupOn)
{
    m_pGroupOn->Clear();
    m_pGroupOn->InsertEntry(u"Each Value");
    m_pGroupOn->SetEntryData(0, reinterpret_cast<void*>(sal_IntPtr(0)));
    auto add = [this](const auto& rEntries)
    {
        for (const GroupOnEntry& r : rEntries)
            m_pGroupOn->SetEntryData(m_pGroupOn->InsertEntry(r.pText),
                                     reinterpret_cast<void*>(sal_IntPtr(r.nKind)));
    };
    if (nColumnType == qdbc::DataType::LONGVARCHAR || nColumnType == qdbc::DataType::CHAR ||
        nColumnType == qdbc::DataType::VARCHAR)
        add(g_aTextGroupOn);
    else if (nColumnType == qdbc::DataType::DATE || nColumnType == qdbc::DataType::TIME ||
             nColumnType == qdbc::DataType::TIMESTAMP)
        add(g_aDateGroupOn);
    else
        add(g_aOtherGroupOn);
    sal_uInt16 nPos = nGroupOn >= 0 && nGroupOn <= 9 ? g_aGroupOnPosition[nGroupOn] : 0;
    // A stored kind can lie beyond the list of the present type. Month (kind 4) maps to 3, but a
    // text column has just two entries, so "Each Value" is shown. The group itself is not changed
    // by this.
    if (nPos >= m_pGroupOn->GetEntryCount())
        nPos = 0;
    m_pGroupOn->SelectEntryPos(nPos);
}

// m_bFilling is set throughout, so that showing the values is not taken for the user's input and
// written back to the group.
void OGroupsSortingDialog::showGroupProperties()
{
    const orv::Reference<report::XGroup> xGroup = currentGroup();
    m_bFilling = true;
    m_pHeader->SelectEntryPos(xGroup->getHeaderOn() ? 0 : 1);
    m_pFooter->SelectEntryPos(xGroup->getFooterOn() ? 0 : 1);
    fillGroupOn(columnType(xGroup->getExpression()), xGroup->getGroupOn());
    m_pInterval->SetText(OUString::number(xGroup->getGroupInterval()));
    // An interval means nothing when grouping on each value, which is entry 0.
    m_pInterval->Enable(m_pGroupOn->GetSelectEntryPos() != 0);
    const sal_Int16 nKeep = xGroup->getKeepTogether();
    m_pKeepTogether->SelectEntryPos(nKeep >= 0 && nKeep < 3 ? sal_uInt16(nKeep) : 0);
    m_pOrder->SelectEntryPos(xGroup->getSortAscending() ? 0 : 1);
    // EnableInput is used rather than Enable, so a report that cannot be edited still shows its
    // values in controls that take no input.
    const bool bEditable = !m_bReadOnly && m_rController.groupsEditable();
    for (Window* p :
         std::initializer_list<Window*>{m_pOrder.get(), m_pHeader.get(), m_pFooter.get(),
                                        m_pGroupOn.get(), m_pInterval.get(), m_pKeepTogether.get()})
        p->EnableInput(bEditable);
    m_bFilling = false;
}

// Stores the expression in the current group, or creates a group when the empty row is current. An
// empty text there creates nothing.
void OGroupsSortingDialog::saveModified()
{
    const sal_Int32 nRow = currentRow();
    if (nRow < 0 || m_bReadOnly)
        return;
    const OUString sExpression = m_pExpression->GetText();
    orv::Reference<report::XGroup> xGroup = currentGroup();
    QfxUndoManager& rUndo = m_rController.groupsUndoManager();
    const bool bNew = !xGroup.is();
    if (bNew)
    {
        if (sExpression.isEmpty())
            return;
        // Adding the group and setting its expression fall inside one list action, so whatever the
        // two record is undone as a single step. The matching LeaveListAction below depends on the
        // same bNew.
        rUndo.EnterListAction(OUString(u"Add Group"), OUString());
        xGroup = m_xGroups->createGroup();
        xGroup->setHeaderOn(true);
        m_rController.groupsExecute(
            FEATURE_GROUP_APPEND,
            {arg(u"Group", orv::Any(xGroup)), arg(u"PositionY", orv::Any(m_xGroups->getCount()))});
    }
    xGroup->setExpression(sExpression);
    if (bNew)
        rUndo.LeaveListAction();
    // A new group takes the index of the former empty row. With two groups, that row is 2: the
    // group is appended at 2, stays selected, and the empty row moves to 3.
    fillRows(nRow);
}

void OGroupsSortingDialog::deleteCurrentGroup()
{
    const orv::Reference<report::XGroup> xGroup = currentGroup();
    if (!xGroup.is() || m_bReadOnly)
        return;
    m_rController.groupsExecute(FEATURE_GROUP_REMOVE, {arg(u"Group", orv::Any(xGroup))});
    // The group that followed now has the removed one's index and becomes current. After removing
    // the last group, the empty row is selected.
    fillRows(currentRow());
}

// A move is a removal followed by an insertion, joined in one undo step. The target counts in the
// list without the group: moving A down in A, B, C leaves B, C and inserts at 1, giving B, A, C.
// Targets outside the groups are ignored, so a group cannot pass the empty row.
void OGroupsSortingDialog::moveCurrentGroup(sal_Int32 nDelta)
{
    const orv::Reference<report::XGroup> xGroup = currentGroup();
    const sal_Int32 nTarget = currentRow() + nDelta;
    if (!xGroup.is() || m_bReadOnly || nTarget < 0 || nTarget >= m_xGroups->getCount())
        return;
    QfxUndoManager& rUndo = m_rController.groupsUndoManager();
    rUndo.EnterListAction(OUString(u"Move Group"), OUString());
    m_rController.groupsExecute(FEATURE_GROUP_REMOVE, {arg(u"Group", orv::Any(xGroup))});
    m_rController.groupsExecute(FEATURE_GROUP_APPEND, {arg(u"Group", orv::Any(xGroup)),
                                                       arg(u"PositionY", orv::Any(nTarget))});
    rUndo.LeaveListAction();
    fillRows(nTarget);
}

// Works in a read-only window too, since the report is not changed. The exchange object holds the
// group itself, not a copy; pasteGroups makes the copies. The result tells whether there was a
// group to copy.
bool OGroupsSortingDialog::copyCurrentGroup()
{
    const orv::Reference<report::XGroup> xGroup = currentGroup();
    if (!xGroup.is())
        return false;
    rtl::Reference<OGroupExchange> xExchange =
        new OGroupExchange(OGroupExchange::GroupRow{orv::Any(xGroup)});
    xExchange->CopyToClipboard(this);
    return true;
}

void OGroupsSortingDialog::cutCurrentGroup()
{
    // The group is deleted only after it has been put on the clipboard. On the empty row the copy
    // reports false and nothing is removed.
    if (!m_bReadOnly && copyCurrentGroup())
        deleteCurrentGroup();
}

void OGroupsSortingDialog::pasteGroups()
{
    if (m_bReadOnly || !m_rController.groupsEditable())
        return;
    const OGroupExchange::GroupRow aRow =
        OGroupExchange::readGroups(TransferableDataHelper::CreateFromSystemClipboard(this));
    if (aRow.getLength() == 0)
        return;
    // Pasted groups go in front of the current one. On the empty row the index equals the number
    // of groups, so they are appended; without a selection they go to the front.
    const sal_Int32 nBase = std::clamp<sal_Int32>(currentRow(), 0, m_xGroups->getCount());
    const orv::Reference<com::tav::quor::lang::XMultiServiceFactory> xFactory(
        m_rController.groupsReport(), orv::QUERY);
    QfxUndoManager& rUndo = m_rController.groupsUndoManager();
    rUndo.EnterListAction(OUString(u"Paste Groups"), OUString());
    sal_Int32 nPasted = 0;
    for (const orv::Any& rGroup : aRow)
    {
        orv::Reference<report::XGroup> xCopy;
        try
        {
            // A copy: the clipboard's groups stay as they are for the next paste.
            xCopy =
                copyGroup(orv::Reference<report::XGroup>(rGroup, orv::QUERY), m_xGroups, xFactory);
        }
        catch (const com::tav::quor::lang::DisposedException&)
        {
            // The group's report was closed since it was copied.
            cppo::logDroppedException();
        }
        // A group that could not be copied is passed over without using up a position, so the
        // others stay consecutive: from base 1, two copies land at 1 and 2 even when one between
        // them failed.
        if (!xCopy.is())
            continue;
        m_rController.groupsExecute(
            FEATURE_GROUP_APPEND,
            {arg(u"Group", orv::Any(xCopy)), arg(u"PositionY", orv::Any(nBase + nPasted))});
        ++nPasted;
    }
    // Reached after failed copies as well, since their exception is caught inside the loop, so the
    // list action is closed again.
    rUndo.LeaveListAction();
    fillRows(nBase);
}

// A mouse click on another row selects that row first, because the commands act on the current
// group and not on the place clicked. Opened from the keyboard, the menu is for the row already
// selected.
void OGroupsSortingDialog::executeContextMenu(const Point& rPos, bool bFromMouse)
{
    if (const sal_uInt16 nRow = bFromMouse ? m_pRows->GetEntryPosAt(rPos) : LISTBOX_ENTRY_NOTFOUND;
        nRow != LISTBOX_ENTRY_NOTFOUND && nRow != m_pRows->GetSelectEntryPos())
    {
        m_pRows->SelectEntryPos(nRow);
        rowSelected();
    }
    const bool bGroup = currentGroup().is();
    const bool bEditable = !m_bReadOnly && m_rController.groupsEditable();
    PopupMenu aMenu;
    aMenu.InsertItem(FEATURE_CUT, u"Cu~t");
    aMenu.InsertItem(FEATURE_COPY, u"~Copy");
    aMenu.InsertItem(FEATURE_PASTE, u"~Paste");
    aMenu.InsertItem(FEATURE_DELETE, u"~Delete");
    aMenu.EnableItem(FEATURE_CUT, bEditable && bGroup);
    // Copying needs just a group; the other commands also need a report that can be edited. Paste
    // in turn does not need a current group.
    aMenu.EnableItem(FEATURE_COPY, bGroup);
    aMenu.EnableItem(FEATURE_PASTE,
                     bEditable && OGroupExchange::offersGroups(
                                      TransferableDataHelper::CreateFromSystemClipboard(this)));
    aMenu.EnableItem(FEATURE_DELETE, bEditable && bGroup);
    // The menu's items use the feature numbers as their ids. Closing it without a choice falls to
    // the default and does nothing.
    switch (aMenu.Execute(m_pRows.get(), rPos))
    {
    case FEATURE_CUT:
        cutCurrentGroup();
        break;
    case FEATURE_COPY:
        copyCurrentGroup();
        break;
    case FEATURE_PASTE:
        pasteGroups();
        break;
    case FEATURE_DELETE:
        deleteCurrentGroup();
        break;
    default:
        break;
    }
}

void OGroupsSortingDialog::startDrag()
{
    const orv::Reference<report::XGroup> xGroup = currentGroup();
    if (m_bReadOnly || !xGroup.is())
        return;
    // The exchange object is kept as a member so that the drop can recognise this window's own
    // drag by comparing pointers.
    m_xDrag = new OGroupExchange(OGroupExchange::GroupRow{orv::Any(xGroup)});
    m_xDrag->StartDrag(m_pRows.get(), DND_ACTION_MOVE);
}

// m_xDrag alone is not enough, as it can still be set after a drag that did not end in a drop
// here. The drag must also be the one now running.
bool OGroupsSortingDialog::isOwnDrag() const
{
    return m_xDrag.is() && TransferableHelper::GetRunningDrag() == m_xDrag.get();
}

sal_Int8 OGroupsSortingDialog::acceptDrop(const AcceptDropEvent& rEvt)
{
    [[maybe_unused]] const auto& [nAction, aPos, bLeaving, aFormats] = rEvt;
    // Groups move within this window only: a drag of another window's groups is refused (the
    // drop checks that it is this window's drag).
    const bool bGroups = std::find(aFormats.begin(), aFormats.end(),
                                   OGroupExchange::getFormatId()) != aFormats.end();
    // With a single group there is nothing to rearrange, so at least two are needed.
    return m_xDrag.is() && bGroups && m_xGroups->getCount() > 1 && !m_bReadOnly ? DND_ACTION_MOVE
                                                                                : DND_ACTION_NONE;
}

sal_Int8 OGroupsSortingDialog::executeDrop(const ExecuteDropEvent& rEvt)
{
    [[maybe_unused]] const auto& [nAction, aPos, xTransferable] = rEvt;
    // The comparison has to come before m_xDrag is cleared. The event's own reference still gives
    // access to the groups afterwards.
    const bool bOurs = m_xDrag.is() && xTransferable.get() ==
                                           static_cast<datatransfer::XTransferable*>(m_xDrag.get());
    m_xDrag.clear();
    const OGroupExchange::GroupRow aGroups =
        bOurs ? OGroupExchange::readGroups(TransferableDataHelper(xTransferable))
              : OGroupExchange::GroupRow();
    if (aGroups.getLength() == 0)
        return DND_ACTION_NONE;
    const sal_uInt16 nRow = m_pRows->GetEntryPosAt(aPos);
    // A drop below the last entry means the end of the list. Dropping on the empty row gives the
    // same index, the number of groups.
    relocateGroups(aGroups, nRow == LISTBOX_ENTRY_NOTFOUND ? m_xGroups->getCount() : nRow);
    return DND_ACTION_MOVE;
}

// Moves the groups to nRow one after the other, within one undo step, and keeps their order. In A,
// B, C, D, dropping A on row 2 leaves B, C, D and inserts at 2, giving B, C, A, D.
void OGroupsSortingDialog::relocateGroups(const OGroupExchange::GroupRow& rGroups, sal_Int32 nRow)
{
    QfxUndoManager& rUndo = m_rController.groupsUndoManager();
    rUndo.EnterListAction(OUString(u"Move Group"), OUString());
    sal_Int32 nLast = nRow;
    for (const orv::Any& rGroup : rGroups)
    {
        const orv::Reference<report::XGroup> xGroup(rGroup, orv::QUERY);
        if (!xGroup.is())
            continue;
        m_rController.groupsExecute(FEATURE_GROUP_REMOVE, {arg(u"Group", orv::Any(xGroup))});
        // The limit is taken after the removal, when the list is one shorter. For a drop at the
        // end of four groups, 4 becomes 3, which appends the group.
        nLast = std::min(nRow, m_xGroups->getCount());
        m_rController.groupsExecute(FEATURE_GROUP_APPEND, {arg(u"Group", orv::Any(xGroup)),
                                                           arg(u"PositionY", orv::Any(nLast))});
        // The next group goes right behind the one just placed.
        nRow = nLast + 1;
    }
    rUndo.LeaveListAction();
    fillRows(nLast);
}

IMPL_LINK(OGroupsSortingDialog, OnMoveClicked, void*, pButton)
{
    moveCurrentGroup(pButton == static_cast<void*>(m_pUp.get()) ? -1 : 1);
    return 0;
}

IMPL_LINK(OGroupsSortingDialog, OnPropertySelected, void*, pCaller)
{
    // Selections made while the controls are being filled are not the user's and must not reach
    // the group.
    if (!m_bFilling)
        propertySelected(static_cast<ListBox*>(pCaller));
    return 0;
}

IMPL_LINK_NOARG(OGroupsSortingDialog, OnIntervalModified)
{
    if (!m_bFilling)
        storeInterval();
    return 0;
}

// Header and footer are switched through controller commands that take the group as an argument,
// while the remaining properties are set on the group directly. Which property is meant follows
// from the list that called.
void OGroupsSortingDialog::propertySelected(ListBox* pList)
{
    const orv::Reference<report::XGroup> xGroup = currentGroup();
    if (!xGroup.is() || m_bReadOnly)
        return;
    const sal_uInt16 nPos = pList->GetSelectEntryPos();
    if (pList == m_pHeader.get() || pList == m_pFooter.get())
    {
        const bool bHeader = pList == m_pHeader.get();
        m_rController.groupsExecute(
            bHeader ? FEATURE_GROUP_HEADER : FEATURE_GROUP_FOOTER,
            {arg(u"Group", orv::Any(xGroup)),
             arg(bHeader ? u"HeaderOn" : u"FooterOn", orv::Any(nPos == 0))});
        return;
    }
    if (pList == m_pOrder.get())
        xGroup->setSortAscending(nPos == 0);
    else if (pList == m_pKeepTogether.get())
        xGroup->setKeepTogether(sal_Int16(nPos));
    else if (pList == m_pGroupOn.get())
    {
        // The kind is read from the entry data, not from the position: "Interval" stands at 1 but
        // stores 9, while "Year" stands at 1 and stores 2.
        xGroup->setGroupOn(sal_Int16(reinterpret_cast<sal_IntPtr>(m_pGroupOn->GetEntryData(nPos))));
        m_pInterval->Enable(nPos != 0);
    }
}

// Runs at each change of the text, so typing 12 stores 1 and then 12. Text that is not a number
// reads as 0. An unchanged value is not written again.
void OGroupsSortingDialog::storeInterval()
{
    const orv::Reference<report::XGroup> xGroup = currentGroup();
    if (!xGroup.is() || m_bReadOnly)
        return;
    const sal_Int32 nInterval = m_pInterval->GetText().trim().toInt32();
    if (nInterval != xGroup->getGroupInterval())
        xGroup->setGroupInterval(nInterval);
}

// Stacks the controls from top to bottom, with nY as the running position. At the initial size of
// 340 by 420 the rows start at 36, the expression at 130 and the properties at 162, one every 26
// pixels. The lower limits of 1 keep the widths positive in a very small window.
void OGroupsSortingDialog::Resize()
{
    // A margin of 7 application-font units: 10 pixels across, 14 down.
    const Size aSize = GetOutputSizePixel();
    const long nMargin = 10;
    const long nWidth = std::max(aSize.Width() - 2 * nMargin, 1L);
    long nY = nMargin;
    m_pCaption->SetPosSizePixel(Point(nMargin, nY), Size(nWidth - 110, GROUP_LINE_HEIGHT));
    // The two buttons are placed from the right edge. At a width of 340, Down starts at 280 and Up
    // at 224, and the caption, 210 wide from 10, ends just before them at 220.
    m_pDown->SetPosSizePixel(Point(aSize.Width() - nMargin - 50, nY), Size(50, GROUP_LINE_HEIGHT));
    m_pUp->SetPosSizePixel(Point(aSize.Width() - nMargin - 106, nY), Size(50, GROUP_LINE_HEIGHT));
    nY += GROUP_LINE_HEIGHT + 4;
    m_pRows->SetPosSizePixel(Point(nMargin, nY), Size(nWidth, 5 * 18));
    nY += 5 * 18 + 4;
    m_pExpression->SetPosSizePixel(Point(nMargin, nY), Size(nWidth, GROUP_LINE_HEIGHT));
    nY += GROUP_LINE_HEIGHT + 10;
    Window* const aControls[] = {m_pOrder.get(),   m_pHeader.get(),   m_pFooter.get(),
                                 m_pGroupOn.get(), m_pInterval.get(), m_pKeepTogether.get()};
    // The loop runs over the labels but indexes both arrays, so a label added to g_aLabels needs a
    // control at the same place in aControls.
    for (size_t i = 0; i < m_aLabels.size(); ++i, nY += GROUP_LINE_HEIGHT + 4)
    {
        m_aLabels[i]->SetPosSizePixel(Point(nMargin, nY),
                                      Size(GROUP_LABEL_WIDTH, GROUP_LINE_HEIGHT));
        aControls[i]->SetPosSizePixel(
            Point(nMargin + GROUP_LABEL_WIDTH + nMargin, nY),
            Size(std::max(nWidth - GROUP_LABEL_WIDTH - nMargin, 1L), GROUP_LINE_HEIGHT));
    }
    // The help text takes the height that is left: at 420 it starts at 322 and is 88 high, ending
    // at the margin.
    m_pHelp->SetPosSizePixel(Point(nMargin, nY + 4),
                             Size(nWidth, std::max(aSize.Height() - nY - 4 - nMargin, 1L)));
}
} // namespace rptui
