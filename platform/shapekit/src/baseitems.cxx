// The drawing layer's shared value items: metric lengths, yes/no switches, percentages and angles.
#include <shapekit/baseitems.hxx>

#include "itemhelp.hxx"

#include <rtl/ustrbuf.hxx>

using com::tav::quor::orv::Any;
using namespace qdr::itemhelp;

// Registers the runtime types of the value items and gives them comparison, copying, metric
// scaling, text and exchange through an Any. Query and put calls strip the flag bits from the
// member id with QDR_MEMBER_MASK, then pick the part that is left. A failed call returns false, so
// callers must test the result. XColorItem builds on NameOrIndex, which supplies its name handling
// and the first half of its comparison.
TYPEINIT1(QdrMetricItem, QfxInt32Item);
TYPEINIT1(QdrYesNoItem, QfxBoolItem);
TYPEINIT1(QdrOnOffItem, QfxBoolItem);
TYPEINIT1(QdrPercentItem, QfxUInt16Item);
TYPEINIT1(NameOrIndex, QfxStringItem);
TYPEINIT1(XColorItem, NameOrIndex);

bool QdrMetricItem::HasMetrics() const
{
    return true;
}

// Works on a local copy, so a scale() that reports failure leaves the item's value as it was.
bool QdrMetricItem::ScaleMetrics(long mult, long div)
{
    sal_Int32 value = GetValue();
    if (!scale(value, mult, div))
        return false;
    SetValue(value);
    return true;
}

// The pool's metric is 1/100 mm, the unit of the converted values: the flag changes nothing.
bool QdrMetricItem::QueryValue(Any& value, sal_uInt8 memberId) const
{
    if ((memberId & QDR_MEMBER_MASK) != 0)
        return false;
    value <<= GetValue();
    return true;
}

// Accepts member 0 only, and tests it before converting; SetValue is reached only with a converted
// integer.
bool QdrMetricItem::PutValue(const Any& value, sal_uInt8 memberId)
{
    sal_Int32 n = 0;
    if ((memberId & QDR_MEMBER_MASK) != 0 || !anyToInteger(value, n))
        return false;
    SetValue(n);
    return true;
}

// Like the other Clone methods here, ignores the pool and returns a new heap copy of the item's
// own class.
QfxPoolItem* QdrMetricItem::Clone(QfxItemPool*) const
{
    return new QdrMetricItem(*this);
}
QfxPoolItem* QdrYesNoItem::Clone(QfxItemPool*) const
{
    return new QdrYesNoItem(*this);
}
QfxPoolItem* QdrOnOffItem::Clone(QfxItemPool*) const
{
    return new QdrOnOffItem(*this);
}
QfxPoolItem* QdrPercentItem::Clone(QfxItemPool*) const
{
    return new QdrPercentItem(*this);
}

// The base comparison runs first and short-circuits; the cast needs r to be a NameOrIndex.
bool NameOrIndex::operator==(const QfxPoolItem& r) const
{
    return QfxStringItem::operator==(r) && mnIndex == static_cast<const NameOrIndex&>(r).mnIndex;
}

bool NameOrIndex::PutName(const Any& value)
{
    rtl::OUString name;
    if (!(value >>= name))
        return false;
    SetName(name);
    return true;
}

QfxPoolItem* NameOrIndex::Clone(QfxItemPool*) const
{
    return new NameOrIndex(*this);
}

bool XColorItem::operator==(const QfxPoolItem& r) const
{
    return NameOrIndex::operator==(r) && maColor == static_cast<const XColorItem&>(r).maColor;
}

// Writes text whatever presentation is asked for: the name, or the colour in hex if the name is
// empty. The map units play no part.
QfxItemPresentation XColorItem::GetPresentation(QfxItemPresentation p, QfxMapUnit, QfxMapUnit,
                                                rtl::OUString& text) const
{
    if (!GetName().isEmpty())
        text = GetName();
    else
    {
        static const char hex[] = "0123456789ABCDEF";
        rtl::OUStringBuffer buffer;
        buffer.append(u"#");
        // Six digits from the highest down, so 0x00FF8000 gives #FF8000; bits above the low 24 are
        // not shown.
        for (int shift = 20; shift >= 0; shift -= 4)
            buffer.append(sal_Unicode(hex[(maColor.GetColor() >> shift) & 0xF]));
        text = buffer.makeStringAndClear();
    }
    return p == QFX_ITEM_PRESENTATION_NONE ? QFX_ITEM_PRESENTATION_NAMELESS : p;
}

bool XColorItem::QueryValue(Any& value, sal_uInt8 memberId) const
{
    switch (memberId & QDR_MEMBER_MASK)
    {
    case 0:
        value <<= sal_Int32(maColor.GetColor());
        return true;
    case MID_NAME:
        value <<= GetName();
        return true;
    default:
        return false;
    }
}

bool XColorItem::PutValue(const Any& value, sal_uInt8 memberId)
{
    switch (memberId & QDR_MEMBER_MASK)
    {
    case 0:
        return getColor(value, maColor);
    case MID_NAME:
        return PutName(value);
    default:
        return false;
    }
}

QfxPoolItem* XColorItem::Clone(QfxItemPool*) const
{
    return new XColorItem(*this);
}
