// Field units and the component model's measure units, which the API and files name lengths by.
#pragma once

#include <sal/types.h>

/** The component model's measure unit of a field unit, -1 for none. */
sal_Int16 QvxFieldUnitToMeasureUnit(sal_uInt16 nFieldUnit);
/** The field unit of a measure unit, 0xFFFF for a measure unit without field unit. */
sal_uInt16 QvxMeasureUnitToFieldUnit(sal_Int16 nMeasureUnit);
