#include <diaitems.hxx>

#define QD_IMPL_DIA_ENUM_ITEM(Class, Which, Count, Default)                                        \
    TYPEINIT1(Class, QfxEnumItem)                                                                  \
    const sal_uInt16 Class::DefaultValue = Default;                                                \
    Class::Class(sal_uInt16 value) : QfxEnumItem(Which, value) {}                                  \
    Class::Class(QvStream& stream) : QfxEnumItem(Which, stream) {}                                 \
    QfxPoolItem* Class::Clone(QfxItemPool*) const                                                  \
    {                                                                                              \
        return new Class(*this);                                                                   \
    }                                                                                              \
    QfxPoolItem* Class::Create(QvStream& stream, sal_uInt16) const                                 \
    {                                                                                              \
        return new Class(stream);                                                                  \
    }                                                                                              \
    sal_uInt16 Class::GetValueCount() const                                                        \
    {                                                                                              \
        return Count;                                                                              \
    }

QD_IMPL_DIA_ENUM_ITEM(DiaEffectItem, ATTR_DIA_EFFECT, 57, 0)
QD_IMPL_DIA_ENUM_ITEM(DiaSpeedItem, ATTR_DIA_SPEED, 3, 1)
QD_IMPL_DIA_ENUM_ITEM(DiaAutoItem, ATTR_DIA_AUTO, 3, 0)

TYPEINIT1(DiaTimeItem, QfxUInt32Item)

QfxPoolItem* DiaTimeItem::Clone(QfxItemPool*) const
{
    return new DiaTimeItem(*this);
}

QfxPoolItem* DiaTimeItem::Create(QvStream& stream, sal_uInt16) const
{
    return new DiaTimeItem(stream);
}

bool DiaTimeItem::operator==(const QfxPoolItem& r) const
{
    return QfxPoolItem::operator==(r) &&
           static_cast<const DiaTimeItem&>(r).GetValue() == GetValue();
}
