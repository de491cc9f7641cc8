// Conversions between item values and component-model values shared by the item classes.

#pragma once

#include <basetools/color.hxx>
#include <itemstore/items.hxx>
#include <orv/Any.hxx>
#include <sal/types.h>

#include <itemstore/itemset.hxx>

#include <limits>
#include <optional>

namespace qdr::itemhelp
{
using qfx::anyToInteger;

/** The value every element of the range gives, or none when two differ (or the range is
    empty). */
template <class T, class Range, class Of> std::optional<T> commonValue(const Range& rRange, Of of)
{
    std::optional<T> aValue;
    for (const auto& rElement : rRange)
    {
        const T aThis = of(rElement);
        if (aValue && !(*aValue == aThis))
            return std::nullopt;
        aValue = aThis;
    }
    return aValue;
}

/** The item of the value, or the id left undecided without one. */
template <class Item, class T>
void putOrInvalidate(QfxItemSet& rSet, sal_uInt16 nWhich, const std::optional<T>& rValue)
{
    if (rValue)
        rSet.Put(Item(nWhich, *rValue));
    else
        rSet.InvalidateItem(nWhich);
}

/** A colour travels as a long; the automatic colour 0xFFFFFFFF reads as -1. */
inline bool getColor(const com::tav::quor::orv::Any& value, Color& out)
{
    sal_Int64 n = 0;
    if (!(value >>= n) || n < sal_Int64(std::numeric_limits<sal_Int32>::min()) ||
        n > sal_Int64(std::numeric_limits<sal_uInt32>::max()))
        return false;
    out = Color(ColorData(sal_uInt32(n)));
    return true;
}

/** A float or double, or an integer read as a number. */
inline bool getNumber(const com::tav::quor::orv::Any& value, double& out)
{
    float f = 0;
    if (value >>= f)
    {
        out = f;
        return true;
    }
    if (value >>= out)
        return true;
    sal_Int64 n = 0;
    if (value >>= n)
    {
        out = double(n);
        return true;
    }
    return false;
}

/** value × mult ÷ div, truncated toward zero; false for a zero divisor or an overflow of T. */
template <class T> bool scale(T& value, long mult, long div)
{
    if (div == 0)
        return false;
    sal_Int64 product = 0;
    if (__builtin_mul_overflow(sal_Int64(value), sal_Int64(mult), &product))
        return false;
    if (div == -1 && product == std::numeric_limits<sal_Int64>::min())
        return false;
    const sal_Int64 r = product / div;
    if (r < sal_Int64(std::numeric_limits<T>::min()) ||
        r > sal_Int64(std::numeric_limits<T>::max()))
        return false;
    value = T(r);
    return true;
}
} // namespace qdr::itemhelp
