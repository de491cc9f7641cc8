// Field units and the component model's measure units.
#include <shapekit/measureunit.hxx>

#include <guikit/field.hxx>

namespace
{
// The measure units: MM_100TH 0, MM_10TH 1, MM 2, CM 3, INCH_1000TH 4, INCH_100TH 5,
// INCH_10TH 6, INCH 7, POINT 8, TWIP 9, M 10, KM 11, PICA 12, FOOT 13, MILE 14, PERCENT 15.
struct UnitPair
{
    sal_uInt16 nField;
    sal_Int16 nMeasure;
};

constexpr UnitPair UNIT_PAIRS[] = {
    {FUNIT_100TH_MM, 0}, {FUNIT_MM, 2},    {FUNIT_CM, 3},    {FUNIT_INCH, 7},
    {FUNIT_POINT, 8},    {FUNIT_TWIP, 9},  {FUNIT_M, 10},    {FUNIT_KM, 11},
    {FUNIT_PICA, 12},    {FUNIT_FOOT, 13}, {FUNIT_MILE, 14}, {FUNIT_PERCENT, 15},
};
} // namespace

sal_Int16 QvxFieldUnitToMeasureUnit(sal_uInt16 nFieldUnit)
{
    for (const UnitPair& rPair : UNIT_PAIRS)
        if (rPair.nField == nFieldUnit)
            return rPair.nMeasure;
    return -1;
}

sal_uInt16 QvxMeasureUnitToFieldUnit(sal_Int16 nMeasureUnit)
{
    for (const UnitPair& rPair : UNIT_PAIRS)
        if (rPair.nMeasure == nMeasureUnit)
            return rPair.nField;
    return 0xFFFF;
}
