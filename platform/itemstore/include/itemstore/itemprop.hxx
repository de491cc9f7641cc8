// One record of a static property table that ties property names to items of an item set.
// A table ends with a record whose name is empty.

#pragma once

#include <orv/Type.hxx>
#include <sal/types.h>

inline constexpr sal_Int32 QFX_PROPERTY_MAYBEVOID = 1;
inline constexpr sal_Int32 QFX_PROPERTY_READONLY = 16;

struct QfxItemPropertyMap
{
    const char* pName;
    sal_uInt16 nNameLen;
    sal_uInt16 nWID;
    com::tav::quor::orv::Type aType;
    sal_Int32 nFlags;
    sal_uInt8 nMemberId;
};
