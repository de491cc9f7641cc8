// The length units of fields and rulers, each as an exact fraction of a 1/100 mm.

#pragma once

#include <guikit/field.hxx>
#include <sal/types.h>

namespace guikit
{
/** The unit as rNum / rDen hundredths of a millimetre; false for what is no length. */
bool UnitIn100thMM(FieldUnit eUnit, sal_Int64& rNum, sal_Int64& rDen);
} // namespace guikit
