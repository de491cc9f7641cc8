// The table object bar: its command interface, the commands run by the marked table's controller
// and the slots refreshed after each.

#include <view/tableobjectbar.hxx>

#include <slots/slottable.hxx>
#include <view/objectbarshell.hxx>
#include <view/view.hxx>
#include <viewshell/viewshell.hxx>

#include <appframe/bindings.hxx>
#include <appframe/layoutmanager.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/frame/XLayoutManager.hxx>
#include <cppo/exception.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/tablecontroller.hxx>

#include <initializer_list>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace frame = com::tav::quor::frame;

namespace qd
{
namespace
{
constexpr sal_uInt16 SID_UNDO = 5701, SID_REDO = 5700, SID_ATTR_FILL_STYLE = 10164;
constexpr sal_uInt16 HID_TABLE_OBJECT_BAR = 227;

// What a change of the table's shape can change the states of.
constexpr sal_uInt16 SHAPE_STATES[] = {
    qdr::table::SID_TABLE_DELETE_ROWS,  qdr::table::SID_TABLE_DELETE_COLUMNS,
    qdr::table::SID_TABLE_LINE_STYLE,   qdr::table::SID_TABLE_FRAME_LINE_COLOR,
    qdr::table::SID_TABLE_BORDER_STYLE, SID_ATTR_FILL_STYLE,
    qdr::table::SID_TABLE_MERGE_CELLS,  qdr::table::SID_TABLE_SPLIT_CELL,
    qdr::table::SID_TABLE_OPTIMIZE,     qdr::table::SID_TABLE_VERT_BOTTOM,
    qdr::table::SID_TABLE_VERT_CENTER,  qdr::table::SID_TABLE_VERT_TOP};
// These three are in SHAPE_STATES too, so a change of shape refreshes them without this list.
constexpr sal_uInt16 ALIGNMENT_STATES[] = {qdr::table::SID_TABLE_VERT_BOTTOM,
                                           qdr::table::SID_TABLE_VERT_CENTER,
                                           qdr::table::SID_TABLE_VERT_TOP};

// Picks how much Execute refreshes. Merging cells answers true: the handles are adjusted and all
// twelve SHAPE_STATES are invalidated. Aligning to the top answers false and refreshes just the
// three ALIGNMENT_STATES. A new command that alters rows, columns or cells needs a case here, or
// the handles and button states stay as they were.
bool changesShape(sal_uInt16 nSlot)
{
    switch (nSlot)
    {
    case qdr::table::SID_TABLE_BORDER_STYLE:
    case qdr::table::SID_TABLE_MERGE_CELLS:
    case qdr::table::SID_TABLE_SPLIT_CELL:
    case qdr::table::SID_TABLE_OPTIMIZE:
    case qdr::table::SID_TABLE_INSERT_ROWS:
    case qdr::table::SID_TABLE_INSERT_COLUMNS:
    case qdr::table::SID_TABLE_DELETE_ROWS:
    case qdr::table::SID_TABLE_DELETE_COLUMNS:
    case qdr::table::SID_TABLE_DIALOG:
    case qdr::table::SID_TABLE_DELETE:
        return true;
    default:
        return false;
    }
}

constexpr char16_t TABLE_BAR_URL[] = u"private:resource/toolbar/tableobjectbar";

// The frame's layout manager, which shows and hides the tool bars, held by rHold; null without
// one.
qfx::LayoutManager* layoutManager(const ViewShell* pViewShell,
                                  orv::Reference<frame::XLayoutManager>& rHold)
{
    // Without a shell or a frame xFrame stays empty, the property is not read and the result is
    // null.
    QfxViewFrame* pFrame = pViewShell ? pViewShell->GetViewFrame() : nullptr;
    const orv::Reference<beans::XPropertySet> xFrame(
        pFrame ? pFrame->GetFrame().GetFrameInterface() : nullptr, orv::QUERY);
    try
    {
        if (xFrame.is())
            xFrame->getPropertyValue(u"LayoutManager") >>= rHold;
    }
    catch (const orv::Exception&)
    {
        // a frame without a layout manager has no tool bars to show
        cppo::logDroppedException();
    }
    // The pointer returned is not counted; rHold keeps its object alive, so the caller must keep
    // rHold for as long as it uses the pointer. An empty rHold, or a layout manager of another
    // class, gives null.
    return dynamic_cast<qfx::LayoutManager*>(rHold.get());
}

// Ties the handler names, given as text, to the member functions. The compiler checks the template
// arguments but not the strings, so renaming a handler means looking after both.
void initTableBarInterface()
{
    slots::BindExecMember("qd::TableObjectBar::Execute",
                          &ForwardExec<TableObjectBar, &TableObjectBar::Execute>);
    slots::BindStateMember("qd::TableObjectBar::GetState",
                           &ForwardState<TableObjectBar, &TableObjectBar::GetState>);
    slots::BindStateMember("qd::TableObjectBar::GetAttrState",
                           &ForwardState<TableObjectBar, &TableObjectBar::GetAttrState>);
}
} // namespace

TYPEINIT1(TableObjectBar, QfxShell);

QfxInterface* TableObjectBar::pInterface = nullptr;

QfxInterface* TableObjectBar::GetStaticInterface()
{
    // The binding function is handed over with the class name, so that the names can be bound when
    // the interface is built.
    return slots::GetClassInterface(pInterface, "TableObjectBar", &initTableBarInterface);
}

void TableObjectBar::RegisterInterface(QfxModule* pModule)
{
    GetStaticInterface()->Register(pModule);
}

TableObjectBar::TableObjectBar(ViewShell* pViewShell, View* pView)
    : mpView(pView), mpViewShell(pViewShell)
{
    // Either pointer may be null as far as this class goes: the handlers test both before using
    // them.
    SetUpObjectBar(*this, pViewShell, pView, HID_TABLE_OBJECT_BAR);
}

TableObjectBar::~TableObjectBar()
{
    // Clears the repeat target when the bar goes, so that none set through this shell outlives it.
    SetRepeatTarget(nullptr);
}

// The tool bar command is handled here and returns early; any other slot goes to the table's
// controller first and is followed by the refresh. That order matters: the states asked for again
// must be those after the change.
void TableObjectBar::Execute(QfxRequest& rReq)
{
    if (!mpView)
        return;
    const sal_uInt16 nSlot = rReq.GetSlot();
    if (nSlot == qdr::table::SID_TABLE_TOOLBOX)
    {
        // the table's tool bar goes or comes back; the next marked table shows it again
        orv::Reference<frame::XLayoutManager> xHold;
        // Without a layout manager or a marked table's controller the bar stays as it is, yet the
        // slot is still refreshed and the request marked done.
        if (qfx::LayoutManager* pLayout = layoutManager(mpViewShell, xHold);
            pLayout && mpView->getSelectionController())
        {
            if (pLayout->isElementVisible(TABLE_BAR_URL))
                pLayout->hideElement(TABLE_BAR_URL);
            else
                pLayout->requestElement(TABLE_BAR_URL);
        }
        // The slot's check mark shows whether the bar is visible, which may just have changed.
        if (QfxViewFrame* pFrame = mpViewShell ? mpViewShell->GetViewFrame() : nullptr)
            pFrame->GetBindings().Invalidate(nSlot);
        rReq.Done();
        return;
    }
    // The controller is asked for afresh with each request and not kept, as it depends on what is
    // marked at the time.
    if (qdr::table::TableController* pController = mpView->getSelectionController())
        pController->Execute(rReq);
    // Without a frame there are no bindings to refresh, and the request is not marked done here.
    QfxViewFrame* pFrame = mpViewShell ? mpViewShell->GetViewFrame() : nullptr;
    if (!pFrame)
        return;
    QfxBindings& rBindings = pFrame->GetBindings();
    if (changesShape(nSlot))
    {
        // The handles shown were placed for the table as it was before the command.
        mpView->AdjustMarkHdl();
        for (sal_uInt16 nId : SHAPE_STATES)
            rBindings.Invalidate(nId);
    }
    else if (nSlot == qdr::table::SID_TABLE_VERT_BOTTOM ||
             nSlot == qdr::table::SID_TABLE_VERT_CENTER || nSlot == qdr::table::SID_TABLE_VERT_TOP)
        for (sal_uInt16 nId : ALIGNMENT_STATES)
            rBindings.Invalidate(nId);
    // Refreshed after whatever the controller ran, since a table command can add to the undo stack
    // and so change what undo and redo offer.
    rBindings.Invalidate(SID_UNDO);
    rBindings.Invalidate(SID_REDO);
    rReq.Done();
}

void TableObjectBar::GetState(QfxItemSet& rSet)
{
    if (!mpView)
        return;
    // A controller stands for a marked table. It fills in its own states first; the tool bar's
    // state is added here because it comes from the frame's layout manager.
    if (const qdr::table::TableController* pController = mpView->getSelectionController())
    {
        pController->GetState(rSet);
        orv::Reference<frame::XLayoutManager> xHold;
        // The item is checked while the bar is visible; with no layout manager there is nothing to
        // toggle, so the command is disabled.
        if (qfx::LayoutManager* pLayout = layoutManager(mpViewShell, xHold))
            rSet.Put(QfxBoolItem(qdr::table::SID_TABLE_TOOLBOX,
                                 pLayout->isElementVisible(TABLE_BAR_URL)));
        else
            rSet.DisableItem(qdr::table::SID_TABLE_TOOLBOX);
    }
    else
    {
        // Runs over every number from the first id to the last, so it relies on the numeric order
        // of the slot ids. A table command numbered outside this range has to be disabled by name,
        // as the two below are.
        for (sal_uInt16 nId = qdr::table::SID_TABLE_MERGE_CELLS;
             nId <= qdr::table::SID_TABLE_DISTRIBUTE_ROWS; ++nId)
            rSet.DisableItem(nId);
        rSet.DisableItem(qdr::table::SID_TABLE_DELETE);
        rSet.DisableItem(qdr::table::SID_TABLE_TOOLBOX);
    }
}

// Answers for the border and line slots from the same controller call as GetState. With no view or
// no marked table it disables just these three.
void TableObjectBar::GetAttrState(QfxItemSet& rSet)
{
    // The selected cells' borders and lines are the table controller's to tell: the view's
    // rank does not reach the draw view shell's attribute state.
    if (const qdr::table::TableController* pController =
            mpView ? mpView->getSelectionController() : nullptr)
        pController->GetState(rSet);
    else
        for (sal_uInt16 nId : {qdr::table::SID_TABLE_BORDER_STYLE, qdr::table::SID_TABLE_LINE_STYLE,
                               qdr::table::SID_TABLE_FRAME_LINE_COLOR})
            rSet.DisableItem(nId);
}
} // namespace qd
