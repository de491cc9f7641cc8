// The colour bar: the document's colours as swatches, a click fills the marked objects.
#include <shapekit/colorbar.hxx>

#include <shapekit/childwinfactory.hxx>
#include <shapekit/drawattrdlgs.hxx>
#include <shapekit/xitems.hxx>

#include <appframe/bindings.hxx>
#include <appframe/dispatch.hxx>
#include <guikit/event.hxx>

namespace
{
constexpr long COLORBAR_MARGIN = 4;
constexpr long COLORBAR_SWATCH = 16;
constexpr long COLORBAR_GAP = 2;
constexpr long COLORBAR_HEIGHT = COLORBAR_SWATCH + 2 * COLORBAR_MARGIN;
constexpr long COLORBAR_WIDTH = 600;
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

void QvxColorBar::MouseButtonDown(const MouseEvent& rMEvt)
{
    QfxDispatcher* pDispatcher = mpBindings ? mpBindings->GetDispatcher() : nullptr;
    for (sal_Int32 n = 0; pDispatcher && maColorTable && n < maColorTable->Count(); ++n)
        if (GetColorArea(n).IsInside(rMEvt.GetPosPixel()))
        {
            // An object without an area fill gets one, in the colour picked.
            const XColorEntry* pEntry = maColorTable->Get(n);
            const XFillStyleItem aStyle(XFILL_SOLID);
            const XFillColorItem aColor(pEntry->GetName(), pEntry->GetValue());
            pDispatcher->Execute(SID_ATTR_FILL_COLOR, QFX_CALLMODE_SYNCHRON | QFX_CALLMODE_RECORD,
                                 {&aStyle, &aColor});
            return;
        }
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
