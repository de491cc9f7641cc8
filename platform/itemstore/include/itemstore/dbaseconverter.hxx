// Precision of dBASE numeric fields (types N and F) as the database layer reports it.
//
// A numeric field of length L holds a sign, the digits and, with decimals, a decimal point:
// the precision is L - 1, less one more when there are decimals. The two conversions are exact
// inverses for every length (with scale = the decimal count).

#pragma once

#include <sal/types.h>

class QvDbaseConverter
{
public:
    static sal_Int32 ConvertPrecisionToOdbc(sal_Int32 length, sal_Int32 decimals)
    {
        return length - 1 - (decimals > 0 ? 1 : 0);
    }
    static sal_Int32 ConvertPrecisionToDbase(sal_Int32 precision, sal_Int32 scale)
    {
        return precision + 1 + (scale > 0 ? 1 : 0);
    }
};
