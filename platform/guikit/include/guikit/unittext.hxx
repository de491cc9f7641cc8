// The short names of the field units, as metric fields show them after their numbers.

#pragma once

#include <guikit/field.hxx>

#include <rtl/ustring.hxx>

namespace guikit
{
/** "mm", "cm", "\"" ...; empty for units without a name of their own (none, 1/100 mm,
    custom). */
rtl::OUString FieldUnitText(FieldUnit eUnit);
} // namespace guikit
