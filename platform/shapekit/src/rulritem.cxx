// The ruler's items: long margins, the column and page borders, and their component values.
// The ruler's items.

#include <shapekit/rulritem.hxx>

#include <itemstore/items.hxx>

using com::tav::quor::orv::Any;

TYPEINIT1(QvxLongLRSpaceItem, QfxPoolItem);
TYPEINIT1(QvxLongULSpaceItem, QfxPoolItem);
TYPEINIT1(QvxPagePosSizeItem, QfxPoolItem);
TYPEINIT1(QvxObjectItem, QfxPoolItem);
TYPEINIT1(QvxProtectItem, QfxPoolItem);

namespace
{
// Strips the conversion flag so that the bare id can be compared. The flag has no other effect in
// these items: values pass in the unit they are stored in.
sal_uInt8 memberOf(sal_uInt8 memberId)
{
    return memberId & sal_uInt8(~QFX_MEMBER_CONVERT);
}

// A null pointer stands for an id the item does not know; it gives false and leaves the value
// untouched. The number goes out as 32 bits.
bool queryLong(const long* pValue, Any& value)
{
    if (!pValue)
        return false;
    value <<= sal_Int32(*pValue);
    return true;
}

// The number is read into a local first, so an unknown member or a value that is no integer leaves
// the field as it was.
bool putLong(long* pValue, const Any& value)
{
    sal_Int32 n = 0;
    if (!pValue || !qfx::anyToInteger(value, n))
        return false;
    *pValue = n;
    return true;
}
} // namespace

// Finds the field behind an id, or null when there is none; reading and writing share it. The raw
// id is tried before the stripped one, since stripping first would turn 70 into another number
// that matches neither member.
long* QvxLongPairItem::member(sal_uInt8 memberId)
{
    // Members 70 and 77 carry the bit of the conversion flag: they are taken as they are.
    for (const sal_uInt8 nMember : {memberId, memberOf(memberId)})
    {
        if (nMember == mnFirstMember)
            return &mnFirst;
        if (nMember == mnSecondMember)
            return &mnSecond;
    }
    return nullptr;
}

bool QvxLongPairItem::operator==(const QfxPoolItem& r) const
{
    // The base comparison has to come before the cast, which checks nothing itself.
    if (!QfxPoolItem::operator==(r))
        return false;
    const auto& rOther = static_cast<const QvxLongPairItem&>(r);
    return mnFirst == rOther.mnFirst && mnSecond == rOther.mnSecond;
}

// Multiplies before dividing, as the division drops the remainder: 5 scaled by 3/2 gives 15 / 2 =
// 7, where dividing first would give 5. The divisor must not be 0.
bool QvxLongPairItem::ScaleMetrics(long mult, long div)
{
    mnFirst = mnFirst * mult / div;
    mnSecond = mnSecond * mult / div;
    return true;
}

bool QvxLongPairItem::QueryValue(Any& value, sal_uInt8 memberId) const
{
    // The const_cast only lets reading share the lookup with PutValue; queryLong takes a pointer
    // to const and writes nothing.
    return queryLong(const_cast<QvxLongPairItem*>(this)->member(memberId), value);
}

bool QvxLongPairItem::PutValue(const Any& value, sal_uInt8 memberId)
{
    return putLong(member(memberId), value);
}

QfxPoolItem* QvxLongLRSpaceItem::Clone(QfxItemPool*) const
{
    return new QvxLongLRSpaceItem(*this);
}

QfxPoolItem* QvxLongULSpaceItem::Clone(QfxItemPool*) const
{
    return new QvxLongULSpaceItem(*this);
}

// Every id is stripped before the switch, so a plain id and one with the conversion flag reach the
// same field.
long* QvxPagePosSizeItem::member(sal_uInt8 memberId)
{
    switch (memberOf(memberId))
    {
    case MID_XPOS:
        // The accessor gives a reference into the stored point, so PutValue writes through this
        // pointer straight into the item.
        return &maPos.X();
    case MID_YPOS:
        return &maPos.Y();
    case MID_WIDTH:
        return &mnWidth;
    case MID_HEIGHT:
        return &mnHeight;
    default:
        return nullptr;
    }
}

bool QvxPagePosSizeItem::operator==(const QfxPoolItem& r) const
{
    if (!QfxPoolItem::operator==(r))
        return false;
    const auto& rOther = static_cast<const QvxPagePosSizeItem&>(r);
    return maPos == rOther.maPos && mnWidth == rOther.mnWidth && mnHeight == rOther.mnHeight;
}

bool QvxPagePosSizeItem::QueryValue(Any& value, sal_uInt8 memberId) const
{
    return queryLong(const_cast<QvxPagePosSizeItem*>(this)->member(memberId), value);
}

bool QvxPagePosSizeItem::PutValue(const Any& value, sal_uInt8 memberId)
{
    return putLong(member(memberId), value);
}

QfxPoolItem* QvxPagePosSizeItem::Clone(QfxItemPool*) const
{
    return new QvxPagePosSizeItem(*this);
}

// Covers the four edges only. The limits flag is a bool and cannot be reached through a pointer to
// long, so QueryValue and PutValue handle it before calling this.
long* QvxObjectItem::member(sal_uInt8 memberId)
{
    switch (memberOf(memberId))
    {
    case MID_START_X:
        return &mnStartX;
    case MID_START_Y:
        return &mnStartY;
    case MID_END_X:
        return &mnEndX;
    case MID_END_Y:
        return &mnEndY;
    default:
        return nullptr;
    }
}

bool QvxObjectItem::operator==(const QfxPoolItem& r) const
{
    if (!QfxPoolItem::operator==(r))
        return false;
    const auto& rOther = static_cast<const QvxObjectItem&>(r);
    // The limits flag counts as well: two items with the same edges but different flags are
    // unequal.
    return mnStartX == rOther.mnStartX && mnEndX == rOther.mnEndX && mnStartY == rOther.mnStartY &&
           mnEndY == rOther.mnEndY && mbLimits == rOther.mbLimits;
}

bool QvxObjectItem::QueryValue(Any& value, sal_uInt8 memberId) const
{
    if (memberOf(memberId) == MID_LIMIT)
    {
        value <<= mbLimits;
        return true;
    }
    return queryLong(const_cast<QvxObjectItem*>(this)->member(memberId), value);
}

bool QvxObjectItem::PutValue(const Any& value, sal_uInt8 memberId)
{
    // The result of the extraction is the answer, so a value of the wrong type is reported as a
    // failure.
    if (memberOf(memberId) == MID_LIMIT)
        return value >>= mbLimits;
    return putLong(member(memberId), value);
}

QfxPoolItem* QvxObjectItem::Clone(QfxItemPool*) const
{
    return new QvxObjectItem(*this);
}

bool QvxProtectItem::operator==(const QfxPoolItem& r) const
{
    if (!QfxPoolItem::operator==(r))
        return false;
    const auto& rOther = static_cast<const QvxProtectItem&>(r);
    return mbContent == rOther.mbContent && mbSize == rOther.mbSize && mbPos == rOther.mbPos;
}

QfxPoolItem* QvxProtectItem::Clone(QfxItemPool*) const
{
    return new QvxProtectItem(*this);
}
