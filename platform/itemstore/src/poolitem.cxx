// The pool item base: default comparison, presentation, metrics and component values.
#include <itemstore/poolitem.hxx>

#include <basetools/stream.hxx>

TYPEINIT0(QfxPoolItem);
TYPEINIT1(QfxVoidItem, QfxPoolItem);

QfxPoolItem::~QfxPoolItem() = default;

bool QfxPoolItem::operator==(const QfxPoolItem& r) const
{
    return Type() == r.Type();
}

int QfxPoolItem::Compare(const QfxPoolItem&) const
{
    return 0;
}

QfxItemPresentation QfxPoolItem::GetPresentation(QfxItemPresentation, QfxMapUnit, QfxMapUnit,
                                                 rtl::OUString& text) const
{
    text = rtl::OUString();
    return QFX_ITEM_PRESENTATION_NONE;
}

sal_uInt16 QfxPoolItem::GetVersion(sal_uInt16) const
{
    return 0;
}

bool QfxPoolItem::ScaleMetrics(long, long)
{
    return false;
}

bool QfxPoolItem::HasMetrics() const
{
    return false;
}

bool QfxPoolItem::QueryValue(com::tav::quor::orv::Any&, sal_uInt8) const
{
    return false;
}

bool QfxPoolItem::PutValue(const com::tav::quor::orv::Any&, sal_uInt8)
{
    return false;
}

QfxPoolItem* QfxPoolItem::Create(QvStream&, sal_uInt16) const
{
    return nullptr;
}

QvStream& QfxPoolItem::Store(QvStream& stream, sal_uInt16) const
{
    return stream;
}

bool QfxVoidItem::operator==(const QfxPoolItem& r) const
{
    return Type() == r.Type();
}

QfxPoolItem* QfxVoidItem::Clone(QfxItemPool*) const
{
    return new QfxVoidItem(*this);
}

bool IsItemEqual(const QfxPoolItem* a, const QfxPoolItem* b)
{
    if (a == b)
        return true;
    return a && b && *a == *b;
}
