// The colour bar: the document's colours as swatches, a click fills the marked objects, a drag
// carries a swatch's fill to a drop target.
#include <shapekit/colorbar.hxx>

#include <shapekit/childwinfactory.hxx>
#include <shapekit/drawattrdlgs.hxx>
#include <shapekit/svdpool.hxx>
#include <shapekit/xexch.hxx>
#include <shapekit/xitems.hxx>

#include <appframe/bindings.hxx>
#include <appframe/dispatch.hxx>
#include <basetools/stream.hxx>
#include <guikit/event.hxx>
#include <itemstore/itemset.hxx>
#include <uitools/transfer.hxx>

#include <utility>
#include <vector>

namespace
{
// Draws one row of colour swatches and turns mouse input on them into a fill command or a drag.
// SetColorTable supplies the colours, and GetColorArea is the one geometry that painting and hit
// testing share. A press stores the swatch index and captures the mouse; moving outside the window
// starts the drag, and the release settles which of the two happened. During a drag mpOver
// remembers the current drop target, so that a target that heard the pointer arrive also hears it
// leave.
constexpr long COLORBAR_MARGIN = 4;
constexpr long COLORBAR_SWATCH = 16;
constexpr long COLORBAR_GAP = 2;
constexpr long COLORBAR_HEIGHT = COLORBAR_SWATCH + 2 * COLORBAR_MARGIN;
constexpr long COLORBAR_WIDTH = 600;

// A swatch's solid fill as fill exchange data.
class FillTransferable final : public TransferableHelper
{
public:
    explicit FillTransferable(std::vector<sal_Int8> aBytes) : maBytes(std::move(aBytes)) {}

protected:
    void AddSupportedFormats() override { AddFormat(XFillExchangeData::CLIPBOARD_FORMAT); }
    bool GetData(sal_uInt32 nFormat) override
    {
        return nFormat == XFillExchangeData::CLIPBOARD_FORMAT && SetBytes(maBytes);
    }

private:
    std::vector<sal_Int8> maBytes;
};

std::vector<sal_Int8> solidFillOf(const XColorEntry& rEntry)
{
    // The pool comes first so that it outlives the set built on it.
    QdrItemPool aPool;
    QfxItemSet aSet(aPool, XATTR_FILL_FIRST, XATTR_FILL_LAST);
    aSet.Put(XFillStyleItem(XFILL_SOLID));
    aSet.Put(XFillColorItem(rEntry.GetName(), rEntry.GetValue()));
    QvMemoryStream aStream;
    XFillExchangeData(aSet).Write(aStream);
    const auto* pBytes = static_cast<const sal_Int8*>(aStream.GetData());
    // The bytes are copied because the stream's buffer ends with this function.
    return std::vector<sal_Int8>(pBytes, pBytes + aStream.GetSize());
}
} // namespace

TYPEINIT1(QvxColorTableItem, QfxPoolItem);

bool QvxColorTableItem::operator==(const QfxPoolItem& r) const
{
    return QfxPoolItem::operator==(r) &&
           static_cast<const QvxColorTableItem&>(r).mpTable == mpTable;
}

QfxPoolItem* QvxColorTableItem::Clone(QfxItemPool*) const
{
    return new QvxColorTableItem(*this);
}

QvxColorBar::QvxColorBar(Window* pParent, QfxBindings* pBindings)
    : Window(pParent), mpBindings(pBindings)
{
    SetText(rtl::OUString(u"Color Bar"));
    SetBackground(Wallpaper(Color(COL_LIGHTGRAY)));
    SetOutputSizePixel(Size(COLORBAR_WIDTH, COLORBAR_HEIGHT));
}

void QvxColorBar::SetColorTable(const XColorTable& rTable)
{
    // A document that names no colours gets the standard ones, as the colour dialogs show.
    maColorTable = rTable.Count() ? rTable : QvxStandardColorTable();
    Invalidate();
}

// Swatches start every 18 pixels: index 2 starts at x = 4 + 2 * 18 = 40. At the initial width of
// 600, index 32 ends at 596, so 33 swatches fit in full.
Rectangle QvxColorBar::GetColorArea(sal_Int32 nIndex)
{
    return Rectangle(
        Point(COLORBAR_MARGIN + nIndex * (COLORBAR_SWATCH + COLORBAR_GAP), COLORBAR_MARGIN),
        Size(COLORBAR_SWATCH, COLORBAR_SWATCH));
}

void QvxColorBar::Paint(const Rectangle&)
{
    if (!maColorTable)
        return;
    SetLineColor(Color(COL_GRAY));
    for (sal_Int32 n = 0; n < maColorTable->Count(); ++n)
    {
        SetFillColor(maColorTable->Get(n)->GetValue());
        DrawRect(GetColorArea(n));
    }
}

// Gives -1 for the margins, for the gaps between swatches and while no table is set.
sal_Int32 QvxColorBar::swatchAt(const Point& rPos) const
{
    for (sal_Int32 n = 0; maColorTable && n < maColorTable->Count(); ++n)
        if (GetColorArea(n).IsInside(rPos))
            return n;
    return -1;
}

void QvxColorBar::MouseButtonDown(const MouseEvent& rMEvt)
{
    // A press with another button or beside the swatches stores -1, so no drag starts from it and
    // its release fills nothing.
    mnPressed = rMEvt.IsLeft() ? swatchAt(rMEvt.GetPosPixel()) : -1;
    // Capture keeps the moves coming after the pointer has left the window, which is where a drag
    // begins.
    if (mnPressed >= 0)
        CaptureMouse();
}

// Goes through screen coordinates because the target's window has its own origin. rInTarget is
// written only when a target is found.
DropTargetHelper* QvxColorBar::targetAt(const Point& rPos, Point& rInTarget)
{
    const Point aScreen = OutputToScreenPixel(rPos);
    DropTargetHelper* pTarget = DropTargetHelper::FindDropTargetAt(this, aScreen);
    if (pTarget)
        rInTarget = pTarget->GetDropWindow()->ScreenToOutputPixel(aScreen);
    return pTarget;
}

void QvxColorBar::leaveTarget()
{
    // mpOver is cleared before the target is called, so a nested call finds nothing left to leave.
    if (DropTargetHelper* pTarget = std::exchange(mpOver, nullptr))
    {
        AcceptDropEvent aLeave;
        aLeave.mbLeaving = true;
        pTarget->AcceptDrop(aLeave);
    }
}

void QvxColorBar::MouseMove(const MouseEvent& rMEvt)
{
    if (mnPressed < 0 || !maColorTable)
        return;
    const bool bOutside = !Rectangle(Point(), GetOutputSizePixel()).IsInside(rMEvt.GetPosPixel());
    // Happens once per press, at the first move outside; until then the press can still become a
    // click.
    if (!mbDragging && bOutside)
    {
        mbDragging = true;
        rtl::Reference<FillTransferable> xFill(
            new FillTransferable(solidFillOf(*maColorTable->Get(mnPressed))));
        xFill->StartDrag(this, DND_ACTION_COPY);
    }
    if (!mbDragging)
        return;
    // The target under the pointer hears the drag, so that it can show where it would go.
    Point aAt;
    // Back over the bar there is no target, so the last one is told that the drag has left.
    DropTargetHelper* pTarget = bOutside ? targetAt(rMEvt.GetPosPixel(), aAt) : nullptr;
    // The old target hears the leave before the new one hears the pointer. While the target stays
    // the same, no leave is sent.
    if (pTarget != mpOver)
        leaveTarget();
    mpOver = pTarget;
    if (pTarget)
    {
        AcceptDropEvent aOver;
        aOver.mnAction = DND_ACTION_COPY;
        aOver.maPosPixel = aAt;
        aOver.maFormats = {XFillExchangeData::CLIPBOARD_FORMAT};
        pTarget->AcceptDrop(aOver);
    }
}

void QvxColorBar::MouseButtonUp(const MouseEvent& rMEvt)
{
    // Both states are reset first, so each early return below leaves the bar ready for the next
    // press.
    const sal_Int32 nPressed = std::exchange(mnPressed, -1);
    const bool bDragged = std::exchange(mbDragging, false);
    if (IsMouseCaptured())
        ReleaseMouse();
    if (bDragged)
    {
        // The hover ends before the drop, and the target is then looked up afresh at the release
        // point.
        leaveTarget();
        Point aAt;
        DropTargetHelper* pTarget = targetAt(rMEvt.GetPosPixel(), aAt);
        TransferableHelper::DropRunningDrag(pTarget ? pTarget->GetDropWindow() : nullptr, aAt,
                                            pTarget ? DND_ACTION_COPY : DND_ACTION_NONE);
        return;
    }
    QfxDispatcher* pDispatcher = mpBindings ? mpBindings->GetDispatcher() : nullptr;
    // A click counts only when released on the swatch where it began: pressing 3 and releasing on
    // 4 does nothing.
    if (!pDispatcher || nPressed < 0 || swatchAt(rMEvt.GetPosPixel()) != nPressed)
        return;
    // An object without an area fill gets one, in the colour picked.
    const XColorEntry* pEntry = maColorTable->Get(nPressed);
    const XFillStyleItem aStyle(XFILL_SOLID);
    const XFillColorItem aColor(pEntry->GetName(), pEntry->GetValue());
    pDispatcher->Execute(SID_ATTR_FILL_COLOR, QFX_CALLMODE_SYNCHRON | QFX_CALLMODE_RECORD,
                         {&aStyle, &aColor});
}

void QvxColorChildWindow::RegisterChildWindow(bool bVisible, QfxModule* pModule, sal_uInt16 nFlags)
{
    shapekit::RegisterChildWindow<QvxColorChildWindow>(ID, bVisible, pModule, nFlags);
}

QvxColorChildWindow::QvxColorChildWindow(Window* pParent, sal_uInt16 nId, QfxBindings* pBindings,
                                         QfxChildWinInfo* pInfo)
    : QfxChildWindow(pParent, nId)
{
    SetAlignment(QFX_ALIGN_BOTTOM);
    auto* pBar = new QvxColorBar(pParent, pBindings);
    shapekit::ShowAsSaved(*pBar, pInfo);
    SetWindow(pBar);
}
