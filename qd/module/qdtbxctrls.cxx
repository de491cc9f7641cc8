// The module's tool box and status bar controls: the sub tool bar buttons, the layout field, the
// pages-per-row field and the escape direction list, with their factories.

#include <module/qdtbxctrls.hxx>

#include <viewshell/viewshellbase.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <slots/editslots.hxx>
#include <modulebase/qdresid.hxx>

#include <appframe/bindings.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/imagemgr.hxx>
#include <appframe/objsh.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/event.hxx>
#include <guikit/status.hxx>
#include <guikit/toolbox.hxx>
#include <guikit/wall.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/tbxitems.hxx>

#include <algorithm>
#include <iterator>

namespace
{
// Carries slot states to the module's controls and user choices back to the dispatcher. The
// bindings call StateChanged, which updates a button, field or list; a choice in a field, list or
// menu goes out as a command with one argument. Each control class registers the item type its
// StateChanged casts to, so the two have to change together. The pages field and the direction
// list are windows of their own, made by CreateItemWindow and found again through the tool box.
// They keep a plain frame pointer, which dispatchNumber checks before use.
constexpr sal_uInt16 SID_ZOOM_TOOLBOX = 10096;
constexpr sal_uInt16 SID_OBJECT_ALIGN = 10130;
constexpr sal_uInt16 SID_POSITION = 27022;
constexpr sal_uInt16 SID_OBJECT_CHOOSE_MODE = 27095;
constexpr sal_uInt16 SID_STATUS_LAYOUT = 27087;
constexpr sal_uInt16 ID_VAL_INDEX = 28374;
constexpr sal_uInt16 SID_PAGES_PER_ROW = 27284;
constexpr sal_uInt16 SID_GLUE_ESCDIR = 27304;
constexpr sal_uInt16 STR_SLIDE_SINGULAR = 20433;
constexpr sal_uInt16 STR_SLIDE_PLURAL = 20434;
constexpr sal_uInt16 STR_GLUE_ESCDIR_FIRST = 20073;
constexpr sal_uInt16 POPUP_TYPE_SUB_TOOLBAR = 2;

// Pairs a button's slot with the last part of its tool bar's resource URL.
struct SubToolBar
{
    sal_uInt16 nSlotId;
    const char16_t* pName;
};
// No slot has two rows, so CreatePopupWindow opens at most one bar for a button; a slot without a
// row opens none.
const SubToolBar aSubToolBars[] = {
    {10096, u"zoombar"},       {10130, u"alignmentbar"},  {10398, u"textbar"},
    {10399, u"rectanglesbar"}, {10400, u"ellipsesbar"},   {10401, u"linesbar"},
    {27022, u"positionbar"},   {27028, u"connectorsbar"}, {27095, u"choosemodebar"},
    {27171, u"arrowsbar"},     {27295, u"3dobjectsbar"},  {27318, u"insertbar"},
};

// The drawing-tool buttons besides 27095, in the order they are unchecked.
const sal_uInt16 aDrawToolButtons[] = {10398, 10399, 10400, 10401, 27171, 27295, 27028};

// Inclusive ranges of the tools whose buttons are drawn checked.
struct SlotRange
{
    sal_uInt16 nFirst, nLast;
};
// A single tool is a range with equal ends, such as {10006, 10006}. The search tests row by row,
// so the order of the rows does not affect the answer.
const SlotRange aPersistentTools[] = {
    {10006, 10006}, {10102, 10105}, {10110, 10110}, {10112, 10112}, {10114, 10115},
    {10117, 10118}, {10129, 10129}, {10254, 10254}, {10378, 10397}, {10463, 10464},
    {10905, 10906}, {10987, 10988}, {27008, 27008}, {27051, 27051}, {27058, 27058},
    {27085, 27085}, {27090, 27092}, {27100, 27101}, {27107, 27107}, {27119, 27145},
    {27172, 27178}, {27285, 27286}, {27296, 27300}, {27311, 27313}, {27423, 27423},
};

// The position here is also the list position, and entry i takes its text from resource 20073 + i.
// Reordering the values without the texts would dispatch a direction other than the one shown.
constexpr sal_uInt16 aEscapeDirections[] = {0, 1, 2, 4, 8};

// Controls may outlive the frame they were made for; only a frame that still exists is used.
bool isLiveFrame(const QfxViewFrame* pFrame)
{
    // The walk compares addresses only and does not read through pFrame, because the frame behind
    // that pointer may already be gone.
    for (QfxViewFrame* p = QfxViewFrame::GetFirst(nullptr, false); p;
         p = QfxViewFrame::GetNext(*p, nullptr, false))
        if (p == pFrame)
            return true;
    return false;
}

// The command through the frame's dispatcher, with one number argument of the slot's id.
void dispatchNumber(QfxViewFrame* pFrame, const rtl::OUString& rCommand, sal_uInt16 nSlotId,
                    sal_uInt16 nValue)
{
    // A control whose frame has closed sends nothing; GetDispatcher on such a pointer would touch
    // freed memory.
    if (!pFrame || !isLiveFrame(pFrame))
        return;
    QfxDispatcher& rDispatcher = *pFrame->GetDispatcher();
    // The set's range runs from nSlotId to nSlotId, so it has room for one item, and that item
    // must carry the same id to fall inside the range.
    QfxItemSet aArgs(rDispatcher.GetPool(), nSlotId, nSlotId);
    aArgs.Put(QfxUInt16Item(nSlotId, nValue));
    QfxToolBoxControl::Dispatch(rDispatcher, rCommand, &aArgs);
}

rtl::OUString resString(sal_uInt16 nId)
{
    return QdResId(nId).toString();
}

// The factory record of a tool box control class for one slot.
template <class Control> QfxTbxCtrlFactory tbxFactory(TypeId aItemType, sal_uInt16 nSlotId)
{
    // The lambda captures nothing: slot, item id and tool box arrive when a control is made.
    // Control therefore has to keep a constructor with these three parameters.
    return QfxTbxCtrlFactory{
        [](sal_uInt16 nSlot, sal_uInt16 nId, ToolBox& rBox) -> QfxToolBoxControl*
        { return new Control(nSlot, nId, rBox); },
        aItemType, nSlotId};
}
} // namespace

// ---- sub tool bar buttons ----------------------------------------------------------------

QdTbxControl::QdTbxControl(sal_uInt16 nSlotId, sal_uInt16 nId, ToolBox& rTbx)
    : QfxToolBoxControl(nSlotId, nId, rTbx)
{
    // The dropdown bit is added to the bits the item already has; setting it alone would drop the
    // others.
    rTbx.SetItemBits(nId, rTbx.GetItemBits(nId) | TIB_DROPDOWN);
    rTbx.Invalidate();
}

void QdTbxControl::RegisterControl(sal_uInt16 nSlotId, QfxModule* pMod)
{
    RegisterToolBoxControl(pMod, tbxFactory<QdTbxControl>(TbxImageItem::StaticType(), nSlotId));
}

bool QdTbxControl::IsPersistentToolSlot(sal_uInt16 nSlotId)
{
    // A slot counts when one range contains it: 10104 lies within 10102 to 10105 and gives true,
    // while 10106 lies in no range and gives false.
    return std::any_of(std::begin(aPersistentTools), std::end(aPersistentTools),
                       [nSlotId](const SlotRange& r)
                       { return r.nFirst <= nSlotId && nSlotId <= r.nLast; });
}

sal_uInt16 QdTbxControl::GetPopupWindowType() const
{
    return POPUP_TYPE_SUB_TOOLBAR;
}

// Opening the bar is a side effect and the result is null either way. For slot 10399 the name
// becomes "private:resource/toolbar/rectanglesbar".
Window* QdTbxControl::CreatePopupWindow()
{
    for (const SubToolBar& r : aSubToolBars)
        if (r.nSlotId == GetSlotId())
            createAndPositionSubToolBar(rtl::OUString(u"private:resource/toolbar/") +
                                        rtl::OUString(r.pName));
    return nullptr;
}

// The item's number is the slot of a tool: it selects the button's image, decides the check mark,
// and for drawing tools makes the other buttons give up theirs. A state without such an item
// changes nothing beyond what the base class does.
void QdTbxControl::StateChanged(sal_uInt16 nSId, QfxItemState eState, const QfxPoolItem* pState)
{
    QfxToolBoxControl::StateChanged(nSId, eState, pState);
    const auto* pItem = qd::IsStateAvailable(eState) ? PtrCast<TbxImageItem>(pState) : nullptr;
    if (!pItem)
        return;
    ToolBox& rTbx = GetToolBox();
    const sal_uInt16 nImage = pItem->GetValue();
    if (nImage == 0)
    {
        if (rTbx.IsItemChecked(nSId))
            rTbx.CheckItem(nSId, false);
        // The value 0 names no tool, so the button keeps its last image and the other buttons are
        // not touched.
        return;
    }
    // The image is looked up by command, for example "slot:10104", in the size of this tool box
    // and in a variant that suits a dark or light background.
    const Image aImage =
        GetImage(GetViewFrame(), rtl::OUString(u"slot:") + rtl::OUString::number(nImage),
                 IsBigImages(), rTbx.GetBackground().GetColor().IsDark());
    // When there is no image for the tool, the button keeps its old one and no check mark changes.
    if (!aImage)
        return;
    rTbx.SetItemImage(GetId(), aImage);
    rTbx.CheckItem(GetId(), IsPersistentToolSlot(nImage));

    // The zoom, alignment, position and insert buttons stand apart from the drawing tools.
    if (nSId == SID_ZOOM_TOOLBOX || nSId == SID_OBJECT_ALIGN || nSId == SID_POSITION ||
        nSId == qd::SID_DRAWTBX_INSERT)
        return;
    // 27095 is not in aDrawToolButtons and is handled here. For nSId 10399 this unchecks 27095 and
    // the loop then unchecks the other six buttons; for nSId 27095 this step is skipped and the
    // loop goes through all seven.
    if (nSId != SID_OBJECT_CHOOSE_MODE && rTbx.IsItemChecked(SID_OBJECT_CHOOSE_MODE))
        rTbx.CheckItem(SID_OBJECT_CHOOSE_MODE, false);
    for (sal_uInt16 nButton : aDrawToolButtons)
        if (nButton != nSId && rTbx.IsItemChecked(nButton))
            rTbx.CheckItem(nButton, false);
}

// ---- layout field ------------------------------------------------------------------------

QdTemplateControl::QdTemplateControl(sal_uInt16 nSlotId, sal_uInt16 nId, StatusBar& rStb)
    : QfxStatusBarControl(nSlotId, nId, rStb)
{
}

void QdTemplateControl::RegisterControl(sal_uInt16 nSlotId, QfxModule* pMod)
{
    // QfxStringItem is the type StateChanged reads the layout name from.
    RegisterStatusBarControl(pMod,
                             QfxStbCtrlFactory{[](sal_uInt16 nSlot, sal_uInt16 nId,
                                                  StatusBar& rBar) -> QfxStatusBarControl*
                                               { return new QdTemplateControl(nSlot, nId, rBar); },
                                               QfxStringItem::StaticType(), nSlotId});
}

void QdTemplateControl::StateChanged(sal_uInt16, QfxItemState eState, const QfxPoolItem* pState)
{
    const bool bAvailable = qd::IsStateAvailable(eState);
    // An unavailable slot, a missing item and a void item are treated alike.
    if (!bAvailable || !pState || PtrCast<QfxVoidItem>(pState))
    {
        // Without a value the field goes blank; the name is kept for the next paint.
        GetStatusBar().SetItemText(GetId(), rtl::OUString());
        return;
    }
    // An item of another type leaves both the field and the stored name as they were.
    if (const auto* pString = PtrCast<QfxStringItem>(pState))
    {
        msTemplate = pString->GetValue();
        GetStatusBar().SetItemText(GetId(), msTemplate);
    }
}

void QdTemplateControl::Paint(const Rectangle&)
{
    // Writes the stored name again, which also brings it back after StateChanged has blanked the
    // field.
    GetStatusBar().SetItemText(GetId(), msTemplate);
}

void QdTemplateControl::Command(const CommandEvent& rCEvt)
{
    // A blank field offers no menu, so a layout can be assigned only while one is shown.
    if (rCEvt.GetCommand() != COMMAND_CONTEXTMENU || GetStatusBar().GetItemText(GetId()).isEmpty())
        return;
    QfxViewFrame* pViewFrame = QfxViewFrame::Current();
    if (!pViewFrame)
        return;
    // The masters come from the document of the current frame; without a view shell base or a
    // document there is nothing to list.
    qd::ViewShellBase* pBase = qd::ViewShellBase::GetViewShellBase(pViewFrame->GetViewShell());
    QdDrawDocument* pDoc = pBase ? pBase->GetDocument() : nullptr;
    if (!pDoc)
        return;

    CaptureMouse();
    TemplatePopup_Impl aPop;
    const sal_uInt16 nMasterCount = pDoc->GetMasterQdPageCount(PK_STANDARD);
    for (sal_uInt16 nPage = 0; nPage < nMasterCount; ++nPage)
        if (QdPage* pMaster = pDoc->GetMasterQdPage(nPage, PK_STANDARD))
            aPop.InsertItem(sal_uInt16(aPop.GetItemCount() + 1), pMaster->GetName());
    try
    {
        aPop.Execute(&GetStatusBar(), rCEvt.GetMousePosPixel());
    }
    catch (...)
    {
        ReleaseMouse(); // a menu that could not run still frees the mouse
        throw;
    }
    // Item ids start at 1 and page indexes at 0, so id 2 gives index 1. A menu closed without a
    // choice still holds 0xFFFF, which gives 65534 and fails the range test below.
    const sal_uInt16 nCurrId = sal_uInt16(aPop.GetSelectedItem() - 1);
    if (nCurrId < nMasterCount)
    {
        // The menu hands back only a number, so the master is fetched again for its name.
        QdPage* pMaster = pDoc->GetMasterQdPage(nCurrId, PK_STANDARD);
        // The argument carries the layout's name as a string, not an index, whatever the constant
        // is called.
        const QfxStringItem aStyle(ID_VAL_INDEX, pMaster ? pMaster->GetName() : rtl::OUString());
        QfxItemSet aArgs(pViewFrame->GetDispatcher()->GetPool(), ID_VAL_INDEX, ID_VAL_INDEX);
        aArgs.Put(aStyle);
        pViewFrame->GetDispatcher()->Execute(qd::SID_PRESENTATION_LAYOUT, QFX_CALLMODE_SLOT, aArgs);
        // Both slots are marked out of date so that their states are asked for again and the
        // status bar field picks up the new layout.
        pViewFrame->GetBindings().Invalidate(qd::SID_PRESENTATION_LAYOUT);
        pViewFrame->GetBindings().Invalidate(SID_STATUS_LAYOUT);
    }
    ReleaseMouse();
}

// ---- pages per row -----------------------------------------------------------------------

QdPagesField::QdPagesField(Window* pParent, QfxViewFrame* pFrame, WinBits nBits)
    : MetricField(pParent, nBits), mpFrame(pFrame)
{
    const rtl::OUString aUnit = resString(STR_SLIDE_PLURAL);
    SetCustomUnitText(aUnit);
    // The width is measured from the plural unit text plus three wide letters as room for the
    // number, with 20 pixels to spare. A longer translation of the unit thus widens the field.
    SetSizePixel(Size(GetTextWidth(aUnit + rtl::OUString(u"XXX")) + 20, GetTextHeight() + 6));
    SetUnit(FUNIT_CUSTOM);
    SetMin(1);
    SetFirst(1);
    SetMax(15);
    SetLast(15);
    SetSpinSize(1);
    SetDecimalDigits(0);
    Show();
}

void QdPagesField::UpdateFromItem(const QfxUInt16Item* pItem)
{
    // No item means no single value to show, so the text is emptied instead of keeping an outdated
    // number.
    if (!pItem)
    {
        SetText(rtl::OUString());
        return;
    }
    const sal_uInt16 nValue = pItem->GetValue();
    // The unit follows the number: 1 takes the singular text 20433, any other value the plural
    // 20434. It is set before the value so that the number is shown with the matching unit.
    SetCustomUnitText(resString(nValue == 1 ? STR_SLIDE_SINGULAR : STR_SLIDE_PLURAL));
    SetValue(nValue);
}

void QdPagesField::Modify()
{
    // Each modification sends the field's current number at once; there is no separate
    // confirmation.
    dispatchNumber(mpFrame, rtl::OUString(u".orv:PagesPerRow"), SID_PAGES_PER_ROW,
                   sal_uInt16(GetValue()));
}

QdTbxCtlDiaPages::QdTbxCtlDiaPages(sal_uInt16 nSlotId, sal_uInt16 nId, ToolBox& rTbx)
    : QfxToolBoxControl(nSlotId, nId, rTbx)
{
}

void QdTbxCtlDiaPages::RegisterControl(sal_uInt16 nSlotId, QfxModule* pMod)
{
    RegisterToolBoxControl(pMod,
                           tbxFactory<QdTbxCtlDiaPages>(QfxUInt16Item::StaticType(), nSlotId));
}

Window* QdTbxCtlDiaPages::CreateItemWindow(Window* pParent)
{
    return new QdPagesField(pParent, GetViewFrame(), WB_BORDER | WB_TABSTOP);
}

void QdTbxCtlDiaPages::StateChanged(sal_uInt16, QfxItemState eState, const QfxPoolItem* pState)
{
    // The cast holds because CreateItemWindow of this class makes nothing but a QdPagesField. The
    // window may be absent, and then there is nothing to update.
    auto* pField = static_cast<QdPagesField*>(GetToolBox().GetItemWindow(GetId()));
    if (!pField)
        return;
    if (eState == QFX_ITEM_DISABLED)
    {
        pField->Disable();
        pField->SetText(rtl::OUString());
        return;
    }
    // The other states leave the field usable. One that is not available, such as the undecided
    // state, passes null on and so shows an empty field that still accepts a number.
    pField->Enable();
    const auto* pItem = qd::IsStateAvailable(eState) ? PtrCast<QfxUInt16Item>(pState) : nullptr;
    pField->UpdateFromItem(pItem);
}

// ---- glue point escape direction ---------------------------------------------------------

GlueEscDirLB::GlueEscDirLB(Window* pParent, QfxViewFrame* pFrame)
    : ListBox(pParent, WB_BORDER | WB_DROPDOWN | WB_TABSTOP), mpFrame(pFrame)
{
    // Closed, the list is one line high: its entries drop down as a menu of their own.
    SetSizePixel(Size(12 * GetTextWidth(rtl::OUString(u"X")), GetTextHeight() + 6));
    InsertDirectionEntries();
    Show();
}

void GlueEscDirLB::InsertDirectionEntries()
{
    for (sal_uInt16 i = 0; i < std::size(aEscapeDirections); ++i)
        InsertEntry(resString(sal_uInt16(STR_GLUE_ESCDIR_FIRST + i)));
}

void GlueEscDirLB::Select()
{
    const sal_uInt16 nPos = GetSelectEntryPos();
    // A position outside the five entries, as when nothing is selected, has no direction value and
    // sends nothing.
    if (nPos >= std::size(aEscapeDirections))
        return;
    // The value sent is the direction, not the position: the fourth entry, position 3, sends 4.
    dispatchNumber(mpFrame, rtl::OUString(u".orv:GlueEscapeDirection"), SID_GLUE_ESCDIR,
                   aEscapeDirections[nPos]);
}

QdTbxCtlGlueEscDir::QdTbxCtlGlueEscDir(sal_uInt16 nSlotId, sal_uInt16 nId, ToolBox& rTbx)
    : QfxToolBoxControl(nSlotId, nId, rTbx)
{
}

void QdTbxCtlGlueEscDir::RegisterControl(sal_uInt16 nSlotId, QfxModule* pMod)
{
    RegisterToolBoxControl(pMod,
                           tbxFactory<QdTbxCtlGlueEscDir>(QfxUInt16Item::StaticType(), nSlotId));
}

// Reverses the table lookup in GlueEscDirLB::Select: 8 gives position 4, while 3 is not in the
// table and gives 99. The result must be tested before it is used as a position.
sal_uInt16 QdTbxCtlGlueEscDir::EntryPosOfDirection(sal_uInt16 nValue)
{
    for (sal_uInt16 i = 0; i < std::size(aEscapeDirections); ++i)
        if (aEscapeDirections[i] == nValue)
            return i;
    return 99;
}

Window* QdTbxCtlGlueEscDir::CreateItemWindow(Window* pParent)
{
    // Other slots get no list, since the list sends its choice under this one slot id.
    if (GetSlotId() != SID_GLUE_ESCDIR)
        return nullptr;
    return new GlueEscDirLB(pParent, GetViewFrame());
}

void QdTbxCtlGlueEscDir::StateChanged(sal_uInt16 nSId, QfxItemState eState,
                                      const QfxPoolItem* pState)
{
    auto* pList = static_cast<GlueEscDirLB*>(GetToolBox().GetItemWindow(GetId()));
    // The framework's undecided state (several glue points, several directions) counts as
    // available without a value.
    const bool bAmbiguous = eState == QFX_ITEM_DONTCARE;
    if (pList && (qd::IsStateAvailable(eState) || bAmbiguous))
    {
        // An undecided state enables the list even without an item, so that one choice can set a
        // direction for all the points concerned; an available state without an item disables it.
        if (bAmbiguous || pState)
        {
            pList->Enable();
            const auto* pItem = bAmbiguous ? nullptr : PtrCast<QfxUInt16Item>(pState);
            // A direction outside the table clears the selection too, so the list does not go on
            // showing an earlier direction.
            if (!pItem)
                pList->SetNoSelection();
            else if (sal_uInt16 nPos = EntryPosOfDirection(pItem->GetValue()); nPos < 99)
                pList->SelectEntryPos(nPos);
            else
                pList->SetNoSelection();
        }
        else
        {
            pList->Disable();
            pList->SetNoSelection();
        }
    }
    // The base class sees every state, also when there is no list window.
    QfxToolBoxControl::StateChanged(nSId, eState, pState);
}
