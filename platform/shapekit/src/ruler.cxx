// The drawing layer's ruler over the toolkit's.

#include <shapekit/ruler.hxx>

#include <shapekit/rulritem.hxx>

#include <appframe/bindings.hxx>
#include <appframe/ctrlitem.hxx>
#include <appframe/dispatch.hxx>
#include <guikit/event.hxx>
#include <guikit/menu.hxx>

namespace
{
class RulerItem : public QfxControllerItem
{
public:
    RulerItem(sal_uInt16 nId, QvxRuler& rRuler, QfxBindings& rBindings)
        : QfxControllerItem(nId, rBindings), mrRuler(rRuler)
    {
    }
    void StateChanged(sal_uInt16 nSID, QfxItemState eState, const QfxPoolItem* pState) override
    {
        mrRuler.StateChanged(nSID, eState == QFX_ITEM_DISABLED ? nullptr : pState);
    }

private:
    QvxRuler& mrRuler;
};
} // namespace

QvxRuler::QvxRuler(::Window* pParent, ::Window* pEditWin, sal_uInt16 nRulerFlags,
                   QfxBindings& rBindings, WinBits nStyle)
    : Ruler(pParent, nStyle), mpEditWin(pEditWin), mnRulerFlags(nRulerFlags), mrBindings(rBindings)
{
    const sal_uInt16 aIds[] = {SID_RULER_PAGE_POS,
                               IsHorizontal() ? SID_ATTR_LONG_LRSPACE : SID_ATTR_LONG_ULSPACE,
                               SID_RULER_OBJECT};
    rBindings.EnterRegistrations();
    for (size_t i = 0; i < maItems.size(); ++i)
        maItems[i] = std::make_unique<RulerItem>(aIds[i], *this, rBindings);
    rBindings.LeaveRegistrations();
    Update();
}

QvxRuler::~QvxRuler()
{
    mrBindings.EnterRegistrations();
    for (auto& pItem : maItems)
        pItem.reset();
    mrBindings.LeaveRegistrations();
}

void QvxRuler::StateChanged(sal_uInt16 nSID, const QfxPoolItem* pState)
{
    const bool bHorz = IsHorizontal();
    if (nSID == SID_RULER_PAGE_POS)
    {
        if (const auto* pPage = dynamic_cast<const QvxPagePosSizeItem*>(pState))
            SetPagePosLogic(bHorz ? pPage->GetPos().X() : pPage->GetPos().Y(),
                            bHorz ? pPage->GetWidth() : pPage->GetHeight());
    }
    else if (nSID == SID_ATTR_LONG_LRSPACE && bHorz)
    {
        if (const auto* pLR = dynamic_cast<const QvxLongLRSpaceItem*>(pState))
            SetMarginsLogic(pLR->GetLeft(), pLR->GetRight());
    }
    else if (nSID == SID_ATTR_LONG_ULSPACE && !bHorz)
    {
        if (const auto* pUL = dynamic_cast<const QvxLongULSpaceItem*>(pState))
            SetMarginsLogic(pUL->GetUpper(), pUL->GetLower());
    }
    else if (nSID == SID_RULER_OBJECT)
    {
        // A disabled object command shows the page's margins again.
        const auto* pObj = dynamic_cast<const QvxObjectItem*>(pState);
        if (!pObj)
            SetObjectLogic(std::nullopt);
        else if (bHorz)
            SetObjectLogic(std::make_pair(pObj->GetStartX(), pObj->GetEndX()));
        else
            SetObjectLogic(std::make_pair(pObj->GetStartY(), pObj->GetEndY()));
    }
}

void QvxRuler::SetNullOffsetLogic(long nLogic)
{
    mnNullLogic = nLogic;
    Update();
}

void QvxRuler::SetPagePosLogic(long nStart, long nLength)
{
    mnPageStartLogic = nStart;
    mnPageLengthLogic = nLength;
    Update();
}

void QvxRuler::SetMarginsLogic(long nFromStart, long nFromEnd)
{
    mnMarginStartLogic = nFromStart;
    mnMarginEndLogic = nFromEnd;
    Update();
}

void QvxRuler::SetObjectLogic(std::optional<std::pair<long, long>> oEdges)
{
    moObject = oEdges;
    Update();
}

long QvxRuler::toPixel(long nLogic) const
{
    return alongPixel(mpEditWin->LogicToPixel(Point(nLogic, nLogic)));
}

void QvxRuler::Update()
{
    if (!mpEditWin)
        return;
    // The measured window's start along the ruler, both being children of one parent.
    SetWinPos(alongPixel(mpEditWin->GetPosPixel()) - alongPixel(GetPosPixel()));
    const Size aCm = mpEditWin->LogicToPixel(Size(1000, 1000));
    SetPixelsPerCm(IsHorizontal() ? aCm.Width() : aCm.Height());
    const long nPageStart = toPixel(mnPageStartLogic);
    SetPagePos(nPageStart, toPixel(mnPageStartLogic + mnPageLengthLogic) - nPageStart);
    const long nZero = toPixel(mnPageStartLogic + mnNullLogic);
    SetNullOffset(nZero - nPageStart);
    // The margins (or the object's edges) count from the zero point.
    const long nFirst = moObject ? moObject->first : mnMarginStartLogic;
    const long nSecond = moObject ? moObject->second : mnPageLengthLogic - mnMarginEndLogic;
    SetMargin1(toPixel(mnPageStartLogic + nFirst) - nZero);
    SetMargin2(toPixel(mnPageStartLogic + nSecond) - nZero);
}

long QvxRuler::toLogic(long nPastZero) const
{
    const long nPixel = GetPageOffset() + GetNullOffset() + nPastZero;
    const Point aLogic = mpEditWin->PixelToLogic(Point(nPixel, nPixel));
    return IsHorizontal() ? aLogic.X() : aLogic.Y();
}

void QvxRuler::EndDrag()
{
    QfxDispatcher* pDispatcher = mrBindings.GetDispatcher();
    if (!mpEditWin || !pDispatcher)
        return;
    // The margin dragged from where it stands; the other one as it was, unrounded.
    long nFirst = moObject ? moObject->first : mnMarginStartLogic;
    long nSecond = moObject ? moObject->second : mnPageLengthLogic - mnMarginEndLogic;
    if (GetDragType() == RULER_TYPE_MARGIN1)
        nFirst = toLogic(GetMargin1()) - mnPageStartLogic;
    else
        nSecond = toLogic(GetMargin2()) - mnPageStartLogic;
    const bool bHorz = IsHorizontal();
    if (moObject)
    {
        const QvxObjectItem aObject =
            bHorz ? QvxObjectItem(nFirst, nSecond, 0, 0) : QvxObjectItem(0, 0, nFirst, nSecond);
        pDispatcher->Execute(SID_RULER_OBJECT, QFX_CALLMODE_SYNCHRON, {&aObject});
        mrBindings.Invalidate(SID_RULER_OBJECT);
        return;
    }
    const long nFromEnd = mnPageLengthLogic - nSecond;
    if (bHorz)
    {
        const QvxLongLRSpaceItem aLR(nFirst, nFromEnd);
        pDispatcher->Execute(SID_ATTR_LONG_LRSPACE, QFX_CALLMODE_SYNCHRON, {&aLR});
    }
    else
    {
        const QvxLongULSpaceItem aUL(nFirst, nFromEnd);
        pDispatcher->Execute(SID_ATTR_LONG_ULSPACE, QFX_CALLMODE_SYNCHRON, {&aUL});
    }
    // What the margins became (never beyond the page) comes back as their state.
    mrBindings.Invalidate(bHorz ? SID_ATTR_LONG_LRSPACE : SID_ATTR_LONG_ULSPACE);
}

void QvxRuler::ForceUpdate()
{
    for (const auto& pItem : maItems)
        mrBindings.Update(pItem->GetId());
    Update();
}

namespace
{
struct UnitEntry
{
    FieldUnit eUnit;
    const char16_t* pName;
};
// The units of the context menu, each item's id its unit.
constexpr UnitEntry MENU_UNITS[] = {
    {FUNIT_MM, u"Millimeter"}, {FUNIT_CM, u"Centimeter"}, {FUNIT_M, u"Meter"},
    {FUNIT_KM, u"Kilometer"},  {FUNIT_INCH, u"Inch"},     {FUNIT_FOOT, u"Foot"},
    {FUNIT_MILE, u"Miles"},    {FUNIT_POINT, u"Point"},   {FUNIT_PICA, u"Pica"}};
} // namespace

void QvxRuler::Command(const CommandEvent& rCEvt)
{
    if (rCEvt.GetCommand() != COMMAND_CONTEXTMENU)
        return;
    PopupMenu aMenu;
    for (const UnitEntry& r : MENU_UNITS)
        aMenu.InsertItem(r.eUnit, rtl::OUString(r.pName), MIB_RADIOCHECK);
    aMenu.CheckItem(GetUnit());
    const sal_uInt16 nChosen = aMenu.Execute(this, rCEvt.GetMousePosPixel());
    for (const UnitEntry& r : MENU_UNITS)
        if (r.eUnit == nChosen)
            SetUnit(r.eUnit);
}

void QvxRuler::ExtraDown()
{
    meTabKind = QvxRulerTabKind((meTabKind + 1) % (QVX_RULER_TAB_DECIMAL + 1));
}
