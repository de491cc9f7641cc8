// Whether the core's plain assignment of one integer to another keeps its value.
//
// The core's widening takes a signed and an unsigned integer of one size for each other, and a
// smaller signed one for a larger unsigned one, copying the bits: a negative value becomes a
// large unsigned one and an unsigned hyper above the signed range a negative hyper. Where a
// value comes from outside (a script's number, a caller's argument) that is a wrong value, not
// a conversion, so the coercions ask first and leave such a value to the type converter, which
// refuses it as out of range.
#pragma once

#include <sal/types.h>
#include <typelib/typeclass.h>

#include <limits>

namespace com::tav::quor::orv
{
inline bool isIntegerClass(typelib_TypeClass e)
{
    return e >= typelib_TypeClass_BYTE && e <= typelib_TypeClass_UNSIGNED_HYPER;
}

/** False where both classes are integers and the value at pSource (of class eSource) lies
    outside the range of eDest; true otherwise (other classes are not this function's to
    judge). */
inline bool integerFits(const void* pSource, typelib_TypeClass eSource, typelib_TypeClass eDest)
{
    if (!isIntegerClass(eSource) || !isIntegerClass(eDest))
        return true;
    sal_Int64 nValue = 0;
    switch (eSource)
    {
    case typelib_TypeClass_BYTE:
        nValue = *static_cast<const sal_Int8*>(pSource);
        break;
    case typelib_TypeClass_SHORT:
        nValue = *static_cast<const sal_Int16*>(pSource);
        break;
    case typelib_TypeClass_UNSIGNED_SHORT:
        nValue = *static_cast<const sal_uInt16*>(pSource);
        break;
    case typelib_TypeClass_LONG:
        nValue = *static_cast<const sal_Int32*>(pSource);
        break;
    case typelib_TypeClass_UNSIGNED_LONG:
        nValue = *static_cast<const sal_uInt32*>(pSource);
        break;
    case typelib_TypeClass_HYPER:
        nValue = *static_cast<const sal_Int64*>(pSource);
        break;
    default:
    {
        // An unsigned hyper above the signed range fits only an unsigned hyper.
        sal_uInt64 nUnsigned = *static_cast<const sal_uInt64*>(pSource);
        if (nUnsigned > sal_uInt64(std::numeric_limits<sal_Int64>::max()))
            return eDest == typelib_TypeClass_UNSIGNED_HYPER;
        nValue = sal_Int64(nUnsigned);
        break;
    }
    }
    switch (eDest)
    {
    case typelib_TypeClass_BYTE:
        return nValue >= std::numeric_limits<sal_Int8>::min() &&
               nValue <= std::numeric_limits<sal_Int8>::max();
    case typelib_TypeClass_SHORT:
        return nValue >= std::numeric_limits<sal_Int16>::min() &&
               nValue <= std::numeric_limits<sal_Int16>::max();
    case typelib_TypeClass_UNSIGNED_SHORT:
        return nValue >= 0 && nValue <= std::numeric_limits<sal_uInt16>::max();
    case typelib_TypeClass_LONG:
        return nValue >= std::numeric_limits<sal_Int32>::min() &&
               nValue <= std::numeric_limits<sal_Int32>::max();
    case typelib_TypeClass_UNSIGNED_LONG:
        return nValue >= 0 && nValue <= sal_Int64(std::numeric_limits<sal_uInt32>::max());
    case typelib_TypeClass_HYPER:
        return true;
    default: // unsigned hyper
        return nValue >= 0;
    }
}

} // namespace com::tav::quor::orv
