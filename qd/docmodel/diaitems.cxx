// The slide transition's attribute items: the enumerated items made by one macro, and the time
// item.

#include <docmodel/diaitems.hxx>

// Gives the transition items their part in an item pool: type information, a copy through Clone
// and a new item read from a stream through Create. The macro writes the whole set for one
// enumerated class, tying it to its attribute id, value count and default; DiaTimeItem stands
// outside it, on a 32-bit base and with its own comparison. Clone and Create return new objects
// that the caller has to take charge of, and leave their pool or version argument unused.
#define QD_IMPL_DIA_ENUM_ITEM(Class, Which, Count, Default)                                        \
    TYPEINIT1(Class, QfxEnumItem)                                                                  \
    const sal_uInt16 Class::DEFAULT_VALUE = Default;                                               \
    Class::Class(sal_uInt16 nValue) : QfxEnumItem(Which, nValue) {}                                \
    Class::Class(QvStream& rStream) : QfxEnumItem(Which, rStream) {}                               \
    QfxPoolItem* Class::Clone(QfxItemPool*) const                                                  \
    {                                                                                              \
        return new Class(*this);                                                                   \
    }                                                                                              \
    QfxPoolItem* Class::Create(QvStream& rStream, sal_uInt16) const                                \
    {                                                                                              \
        return new Class(rStream);                                                                 \
    }                                                                                              \
    sal_uInt16 Class::GetValueCount() const                                                        \
    {                                                                                              \
        return Count;                                                                              \
    }

// The numbers are the value count, then the default: a DiaSpeedItem built without a value holds 1
// and reports 3 values, while the other two start at 0.
QD_IMPL_DIA_ENUM_ITEM(DiaEffectItem, ATTR_DIA_EFFECT, 57, 0)
QD_IMPL_DIA_ENUM_ITEM(DiaSpeedItem, ATTR_DIA_SPEED, 3, 1)
QD_IMPL_DIA_ENUM_ITEM(DiaAutoItem, ATTR_DIA_AUTO, 3, 0)

TYPEINIT1(DiaTimeItem, QfxUInt32Item)

QfxPoolItem* DiaTimeItem::Clone(QfxItemPool*) const
{
    return new DiaTimeItem(*this);
}

QfxPoolItem* DiaTimeItem::Create(QvStream& rStream, sal_uInt16) const
{
    return new DiaTimeItem(rStream);
}

bool DiaTimeItem::operator==(const QfxPoolItem& rOther) const
{
    // The base comparison runs first, so the cast to DiaTimeItem is reached only when it holds.
    return QfxPoolItem::operator==(rOther) &&
           static_cast<const DiaTimeItem&>(rOther).GetValue() == GetValue();
}
