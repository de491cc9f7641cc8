// The drawing layer's ruler over the toolkit's.

#include <shapekit/ruler.hxx>

#include <shapekit/rulritem.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/tstpitem.hxx>

#include <appframe/bindings.hxx>
#include <appframe/ctrlitem.hxx>
#include <appframe/dispatch.hxx>
#include <guikit/event.hxx>
#include <guikit/menu.hxx>

#include <algorithm>

namespace
{
// The ruler's marks and the stops' adjustments, in the ruler's order.
constexpr QvxTabAdjust ADJUST_OF_KIND[] = {QVX_TAB_ADJUST_LEFT, QVX_TAB_ADJUST_RIGHT,
                                           QVX_TAB_ADJUST_CENTER, QVX_TAB_ADJUST_DECIMAL};

// Turns a stop's adjustment into the ruler's mark, the reverse of ADJUST_OF_KIND. Default stops
// share the left mark here, but updateTabsAndIndents drops them before calling, so they never
// reach the ruler.
RulerTabStyle styleOf(QvxTabAdjust eAdjust)
{
    switch (eAdjust)
    {
    case QVX_TAB_ADJUST_RIGHT:
        return RULER_TAB_RIGHT;
    case QVX_TAB_ADJUST_CENTER:
        return RULER_TAB_CENTER;
    case QVX_TAB_ADJUST_DECIMAL:
        return RULER_TAB_DECIMAL;
    case QVX_TAB_ADJUST_LEFT:
    case QVX_TAB_ADJUST_DEFAULT:
        break;
    }
    return RULER_TAB_LEFT;
}

// Listens for one slot and hands its state to the ruler. It keeps a plain reference, so it must be
// gone before the ruler is; the ruler's destructor sees to that.
class RulerItem : public QfxControllerItem
{
public:
    RulerItem(sal_uInt16 nId, QvxRuler& rRuler, QfxBindings& rBindings)
        : QfxControllerItem(nId, rBindings), mrRuler(rRuler)
    {
    }
    void StateChanged(sal_uInt16 nSID, QfxItemState eState, const QfxPoolItem* pState) override
    {
        // A disabled slot arrives as a null item. StateChanged then clears stops, indents or
        // object, while the page and margins keep their last values.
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
    // The slots depend on the ruler's direction: a vertical ruler follows the upper and lower
    // margins and has neither tab stops nor paragraph indents.
    std::vector<sal_uInt16> aIds = {SID_RULER_PAGE_POS,
                                    IsHorizontal() ? SID_ATTR_LONG_LRSPACE : SID_ATTR_LONG_ULSPACE,
                                    SID_RULER_OBJECT};
    if (IsHorizontal())
        aIds.insert(aIds.end(), {SID_ATTR_TABSTOP, SID_ATTR_PARA_LRSPACE});
    rBindings.EnterRegistrations();
    for (sal_uInt16 nId : aIds)
        maItems.push_back(std::make_unique<RulerItem>(nId, *this, rBindings));
    rBindings.LeaveRegistrations();
    Update();
}

QvxRuler::~QvxRuler()
{
    // The items are released inside the bracket and before the members go, while the ruler they
    // refer to is still whole. The bindings must outlive the ruler.
    mrBindings.EnterRegistrations();
    for (auto& pItem : maItems)
        pItem.reset();
    mrBindings.LeaveRegistrations();
}

// Takes a slot's new state, in logic units, into the members and redraws from them. Slots of the
// other direction are ignored.
void QvxRuler::StateChanged(sal_uInt16 nSID, const QfxPoolItem* pState)
{
    const bool bHorz = IsHorizontal();
    if (nSID == SID_RULER_PAGE_POS)
    {
        // The cast of a null or foreign item gives null, and the last known page geometry stays.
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
    else if (nSID == SID_ATTR_TABSTOP && bHorz)
    {
        const auto* pTabs = dynamic_cast<const QvxTabStopItem*>(pState);
        // The ruler keeps its own copy, because Click and EndDrag later build the changed item
        // from it. Without one no stop is shown or can be set.
        mpTabs.reset(pTabs ? new QvxTabStopItem(*pTabs) : nullptr);
        updateTabsAndIndents();
    }
    else if (nSID == SID_ATTR_PARA_LRSPACE && bHorz)
    {
        const auto* pLR = dynamic_cast<const QvxLRSpaceItem*>(pState);
        mpIndents.reset(pLR ? new QvxLRSpaceItem(*pLR) : nullptr);
        updateTabsAndIndents();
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

// The zero point is given from the page's start, not from the window's.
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

// The second value counts back from the page's end: on a page 21000 long, 2000 puts the second
// margin at 19000.
void QvxRuler::SetMarginsLogic(long nFromStart, long nFromEnd)
{
    mnMarginStartLogic = nFromStart;
    mnMarginEndLogic = nFromEnd;
    Update();
}

// While set, the object's edges, counted from the page's start, stand in for both margins in
// Update, in the right indent and in EndDrag.
void QvxRuler::SetObjectLogic(std::optional<std::pair<long, long>> oEdges)
{
    moObject = oEdges;
    Update();
}

// Passes the value for both axes, so that alongPixel can take whichever one the ruler runs along.
long QvxRuler::toPixel(long nLogic) const
{
    return alongPixel(mpEditWin->LogicToPixel(Point(nLogic, nLogic)));
}

// Recomputes all the ruler shows from the logic members. Each pixel value is relative to the one
// before: the page to the window, the zero point to the page, the margins to the zero point. With
// 10 units to a pixel, page start 1000, null offset 500 and start margin 2000 give page 100, null
// offset 50 and margin 300 - 150 = 150.
void QvxRuler::Update()
{
    if (!mpEditWin)
        return;
    // The measured window's start along the ruler, both being children of one parent.
    SetWinPos(alongPixel(mpEditWin->GetPosPixel()) - alongPixel(GetPosPixel()));
    // Takes 1000 logic units as one centimetre, which holds when the window measures in hundredths
    // of a millimetre.
    const Size aCm = mpEditWin->LogicToPixel(Size(1000, 1000));
    SetPixelsPerCm(IsHorizontal() ? aCm.Width() : aCm.Height());
    const long nPageStart = toPixel(mnPageStartLogic);
    // The length is the difference of two converted edges, so the far edge falls on the same pixel
    // as in the window instead of gathering a rounding error.
    SetPagePos(nPageStart, toPixel(mnPageStartLogic + mnPageLengthLogic) - nPageStart);
    const long nZero = toPixel(mnPageStartLogic + mnNullLogic);
    SetNullOffset(nZero - nPageStart);
    // The margins (or the object's edges) count from the zero point.
    const long nFirst = moObject ? moObject->first : mnMarginStartLogic;
    const long nSecond = moObject ? moObject->second : mnPageLengthLogic - mnMarginEndLogic;
    SetMargin1(toPixel(mnPageStartLogic + nFirst) - nZero);
    SetMargin2(toPixel(mnPageStartLogic + nSecond) - nZero);
    updateTabsAndIndents();
}

// Converts two positions and subtracts, for the same rounding as the margins in Update. With the
// numbers there, 1500 past zero becomes 300 - 150 = 150 pixels.
long QvxRuler::pastZeroPixel(long nLogic) const
{
    const long nZeroLogic = mnPageStartLogic + mnNullLogic;
    return toPixel(nZeroLogic + nLogic) - toPixel(nZeroLogic);
}

// The reverse of pastZeroPixel: 150 pixels past zero is window pixel 300, logic 3000, and less
// 1000 and 500 gives 1500 again.
long QvxRuler::pastZeroLogic(long nPixel) const
{
    return toLogic(nPixel) - mnPageStartLogic - mnNullLogic;
}

void QvxRuler::updateTabsAndIndents()
{
    // During a drag the ruler's own marks hold the moving position; setting them from the items
    // would throw it away.
    if (!mpEditWin || IsDragging())
        return;
    // The stops count from the text's start, where the zero point stands while it is edited.
    std::vector<RulerTab> aTabs;
    // Only stops that are not default ones get a mark, so a mark's index differs from the stop's
    // index in the item. EndDrag repeats this filter to get back from one to the other.
    for (sal_uInt16 i = 0; mpTabs && i < mpTabs->Count(); ++i)
        if ((*mpTabs)[i].eAdjustment != QVX_TAB_ADJUST_DEFAULT)
            aTabs.push_back(
                RulerTab{pastZeroPixel((*mpTabs)[i].nTabPos), styleOf((*mpTabs)[i].eAdjustment)});
    SetTabs(sal_uInt16(aTabs.size()), aTabs.data());
    std::vector<RulerIndent> aIndents;
    if (mpIndents)
    {
        // The edge the right indent is measured from, past the zero point: 21000 - 2000 - 3000 =
        // 16000 with a null offset of 3000. A right indent of 500 then stands at 15500.
        const long nRightEdge = mnPageLengthLogic - mnMarginEndLogic - mnNullLogic;
        const long nSecond = moObject ? moObject->second - mnNullLogic : nRightEdge;
        // The first line's offset is relative to the left indent, so its mark is the sum of the
        // two; a hanging line has a negative offset and stands before the left mark.
        aIndents = {{pastZeroPixel(mpIndents->GetTxtLeft() + mpIndents->GetTxtFirstLineOfst()),
                     RULER_INDENT_FIRST},
                    {pastZeroPixel(mpIndents->GetTxtLeft()), RULER_INDENT_LEFT},
                    {pastZeroPixel(nSecond - mpIndents->GetRight()), RULER_INDENT_RIGHT}};
    }
    SetIndents(sal_uInt16(aIndents.size()), aIndents.data());
}

// Sends a full set of stops, not just the change. The copy is needed to give the item the slot's
// id. Invalidating the slot afterwards brings back the stops the document really took, through
// StateChanged.
void QvxRuler::sendTabs(const QvxTabStopItem& rTabs)
{
    QfxDispatcher* pDispatcher = mrBindings.GetDispatcher();
    if (!pDispatcher)
        return;
    QvxTabStopItem aTabs(rTabs);
    aTabs.SetWhich(SID_ATTR_TABSTOP);
    pDispatcher->Execute(SID_ATTR_TABSTOP, QFX_CALLMODE_SYNCHRON, {&aTabs});
    mrBindings.Invalidate(SID_ATTR_TABSTOP);
}

void QvxRuler::Click()
{
    if (!mpTabs || !mpEditWin)
        return;
    QvxTabStopItem aTabs(*mpTabs);
    QvxTabStop aStop;
    // A click before the zero point sets the stop at 0, as stops are not placed at negative
    // positions.
    aStop.nTabPos = std::max(0L, pastZeroLogic(GetClickPos()));
    // The index stays inside the table because ExtraDown wraps meTabKind after RULER_TAB_DECIMAL.
    aStop.eAdjustment = ADJUST_OF_KIND[meTabKind];
    aTabs.Insert(aStop);
    sendTabs(aTabs);
}

// Takes pixels past the zero point and adds the page and null offsets, since PixelToLogic counts
// from the window's start. The result still includes the page's start, which callers subtract.
long QvxRuler::toLogic(long nPastZero) const
{
    const long nPixel = GetPageOffset() + GetNullOffset() + nPastZero;
    const Point aLogic = mpEditWin->PixelToLogic(Point(nPixel, nPixel));
    return IsHorizontal() ? aLogic.X() : aLogic.Y();
}

// Turns the dragged mark's final pixel position into an item and sends it to the document. The
// members are not changed here: the new state comes back through StateChanged, so a command that
// is refused or limited shows as such.
void QvxRuler::EndDrag()
{
    QfxDispatcher* pDispatcher = mrBindings.GetDispatcher();
    if (!mpEditWin || !pDispatcher)
        return;
    if (GetDragType() == RULER_TYPE_TAB && mpTabs)
    {
        // The stop moved to where its mark stands, or taken away; its kind stays.
        const sal_uInt16 nDragged = GetDragAryPos();
        QvxTabStopItem aTabs(*mpTabs);
        std::vector<QvxTabStop> aShown;
        for (sal_uInt16 i = 0; i < aTabs.Count(); ++i)
            if (aTabs[i].eAdjustment != QVX_TAB_ADJUST_DEFAULT)
                aShown.push_back(aTabs[i]);
        // The index is checked against both lists, as the item's stops and the ruler's marks are
        // kept apart and need not agree.
        if (nDragged >= aShown.size() || nDragged >= GetTabs().size())
            return;
        QvxTabStop aStop = aShown[nDragged];
        // The old stop goes first, or a move would leave it standing beside the new one. GetPos
        // can be dereferenced because the stop was just copied out of this same item.
        aTabs.Remove(*aTabs.GetPos(aStop.nTabPos));
        if (!IsDragDelete())
        {
            aStop.nTabPos = std::max(0L, pastZeroLogic(GetTabs()[nDragged].nPos));
            aTabs.Insert(aStop);
        }
        sendTabs(aTabs);
        return;
    }
    if (GetDragType() == RULER_TYPE_INDENT && mpIndents)
    {
        const sal_uInt16 nDragged = GetDragAryPos();
        if (nDragged >= GetIndents().size())
            return;
        const long nAt = pastZeroLogic(GetIndents()[nDragged].nPos);
        QvxLRSpaceItem aLR(*mpIndents);
        aLR.SetWhich(SID_ATTR_PARA_LRSPACE);
        // The first line's position is taken before the left indent changes. With left 1000 and
        // offset -500 it is 500; dragging left to 1500 makes the offset -1000, and the line still
        // starts at 500.
        const long nFirst = aLR.GetTxtLeft() + aLR.GetTxtFirstLineOfst();
        switch (GetIndents()[nDragged].nStyle)
        {
        case RULER_INDENT_FIRST:
            // The offset is stored as a short, so it is held to that range before the cast instead
            // of wrapping round.
            aLR.SetTxtFirstLineOfst(short(std::clamp(nAt - aLR.GetTxtLeft(), -32768L, 32767L)));
            break;
        case RULER_INDENT_LEFT:
            // The first line keeps its place.
            aLR.SetTxtLeft(std::max(0L, nAt));
            aLR.SetTxtFirstLineOfst(short(std::clamp(nFirst - aLR.GetTxtLeft(), -32768L, 32767L)));
            break;
        case RULER_INDENT_RIGHT:
        {
            const long nRightEdge = moObject ? moObject->second - mnNullLogic
                                             : mnPageLengthLogic - mnMarginEndLogic - mnNullLogic;
            // The right indent counts backwards from the edge: a mark at 15500 before an edge at
            // 16000 gives 500, and one beyond the edge gives 0.
            aLR.SetRight(std::max(0L, nRightEdge - nAt));
            break;
        }
        }
        pDispatcher->Execute(SID_ATTR_PARA_LRSPACE, QFX_CALLMODE_SYNCHRON, {&aLR});
        mrBindings.Invalidate(SID_ATTR_PARA_LRSPACE);
        return;
    }
    // The margin dragged from where it stands; the other one as it was, unrounded.
    long nFirst = moObject ? moObject->first : mnMarginStartLogic;
    long nSecond = moObject ? moObject->second : mnPageLengthLogic - mnMarginEndLogic;
    // Margins and object edges count from the page's start, so the null offset is not subtracted
    // here as it is for stops and indents.
    if (GetDragType() == RULER_TYPE_MARGIN1)
        nFirst = toLogic(GetMargin1()) - mnPageStartLogic;
    else
        nSecond = toLogic(GetMargin2()) - mnPageStartLogic;
    const bool bHorz = IsHorizontal();
    if (moObject)
    {
        // Only the edges along this ruler are filled in; those of the other direction go out as 0.
        const QvxObjectItem aObject =
            bHorz ? QvxObjectItem(nFirst, nSecond, 0, 0) : QvxObjectItem(0, 0, nFirst, nSecond);
        pDispatcher->Execute(SID_RULER_OBJECT, QFX_CALLMODE_SYNCHRON, {&aObject});
        mrBindings.Invalidate(SID_RULER_OBJECT);
        return;
    }
    // Back to the distance from the page's end that the margin items hold, the reverse of the sum
    // in Update.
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

// Fetches each slot's state anew before redrawing, so the drawing rests on current values.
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
    // The id is looked up in the table instead of being cast, so a result that is none of its
    // units leaves the unit alone.
    for (const UnitEntry& r : MENU_UNITS)
        if (r.eUnit == nChosen)
            SetUnit(r.eUnit);
}

void QvxRuler::ExtraDown()
{
    // Steps to the next kind for later clicks, and from RULER_TAB_DECIMAL back to the kind with
    // value 0.
    meTabKind = RulerTabStyle((meTabKind + 1) % (RULER_TAB_DECIMAL + 1));
}
