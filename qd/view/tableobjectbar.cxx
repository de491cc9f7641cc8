// The table object bar: its command interface, the commands run by the marked table's controller
// and the slots refreshed after each.

#include <view/tableobjectbar.hxx>

#include <slots/slottable.hxx>
#include <view/objectbarshell.hxx>
#include <view/view.hxx>
#include <viewshell/viewshell.hxx>

#include <appframe/bindings.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/tablecontroller.hxx>

#include <initializer_list>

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
constexpr sal_uInt16 ALIGNMENT_STATES[] = {qdr::table::SID_TABLE_VERT_BOTTOM,
                                           qdr::table::SID_TABLE_VERT_CENTER,
                                           qdr::table::SID_TABLE_VERT_TOP};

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
    return slots::GetClassInterface(pInterface, "TableObjectBar", &initTableBarInterface);
}

void TableObjectBar::RegisterInterface(QfxModule* pModule)
{
    GetStaticInterface()->Register(pModule);
}

TableObjectBar::TableObjectBar(ViewShell* pViewShell, View* pView)
    : mpView(pView), mpViewShell(pViewShell)
{
    SetUpObjectBar(*this, pViewShell, pView, HID_TABLE_OBJECT_BAR);
}

TableObjectBar::~TableObjectBar()
{
    SetRepeatTarget(nullptr);
}

void TableObjectBar::Execute(QfxRequest& rReq)
{
    if (!mpView)
        return;
    const sal_uInt16 nSlot = rReq.GetSlot();
    if (qdr::table::TableController* pController = mpView->getSelectionController())
        pController->Execute(rReq);
    QfxViewFrame* pFrame = mpViewShell ? mpViewShell->GetViewFrame() : nullptr;
    if (!pFrame)
        return;
    QfxBindings& rBindings = pFrame->GetBindings();
    if (changesShape(nSlot))
    {
        mpView->AdjustMarkHdl();
        for (sal_uInt16 nId : SHAPE_STATES)
            rBindings.Invalidate(nId);
    }
    else if (nSlot == qdr::table::SID_TABLE_VERT_BOTTOM ||
             nSlot == qdr::table::SID_TABLE_VERT_CENTER || nSlot == qdr::table::SID_TABLE_VERT_TOP)
        for (sal_uInt16 nId : ALIGNMENT_STATES)
            rBindings.Invalidate(nId);
    rBindings.Invalidate(SID_UNDO);
    rBindings.Invalidate(SID_REDO);
    rReq.Done();
}

void TableObjectBar::GetState(QfxItemSet& rSet)
{
    if (!mpView)
        return;
    if (const qdr::table::TableController* pController = mpView->getSelectionController())
        pController->GetState(rSet);
    else
    {
        for (sal_uInt16 nId = qdr::table::SID_TABLE_MERGE_CELLS;
             nId <= qdr::table::SID_TABLE_DISTRIBUTE_ROWS; ++nId)
            rSet.DisableItem(nId);
        rSet.DisableItem(qdr::table::SID_TABLE_DELETE);
        rSet.DisableItem(qdr::table::SID_TABLE_TOOLBOX);
    }
}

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
