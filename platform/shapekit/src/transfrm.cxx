// The position and size dialog and the caption dialog.

#include <shapekit/transfrm.hxx>

#include <shapekit/drawattrdlgs.hxx>
#include <shapekit/itemids.hxx>

#include <itemstore/items.hxx>

namespace
{
using FieldKind = QvxAttrFieldKind;

// Far enough for any page the model holds, and no further.
constexpr sal_Int64 MAX_COORDINATE = 1000000;

// The angle is shown in whole degrees; an untouched field gives nothing back, so a finer
// angle stays as it was.
sal_Int64 angleDegrees(const QfxPoolItem& rItem)
{
    // The stored angle is in hundredths of a degree and may lie outside one turn. The remainder
    // keeps the sign of its left operand, so a negative angle needs a full turn added: -9000
    // becomes 27000 and shows as 270. The division then drops the fraction, so 4550 shows as 45.
    const sal_Int32 nAngle = static_cast<const QfxInt32Item&>(rItem).GetValue() % 36000;
    return (nAngle < 0 ? nAngle + 36000 : nAngle) / 100;
}

void setAngleDegrees(QfxPoolItem& rItem, sal_Int64 nDegrees)
{
    // The field's range ends at 359, so the product is at most 35900 and the narrowing to 32 bits
    // loses nothing.
    static_cast<QfxInt32Item&>(rItem).SetValue(sal_Int32(nDegrees * 100));
}

// Undecided geometry has no default to start from.
QfxPoolItem* makeAngle(sal_uInt16 nWhich)
{
    return new QfxInt32Item(nWhich);
}

QfxPoolItem* makeFlag(sal_uInt16 nWhich)
{
    return new QfxBoolItem(nWhich);
}

// Lengths use no conversion functions. The angle needs a pair of them because the field counts
// degrees and the item hundredths.
std::vector<QvxAttrField> transformFields()
{
    // Positions may be negative, but width and height start at 1, so the dialog can't give an
    // object an empty extent.
    return {{SID_ATTR_TRANSFORM_POS_X, u"Position ~X", FieldKind::Length, nullptr, -MAX_COORDINATE,
             MAX_COORDINATE},
            {SID_ATTR_TRANSFORM_POS_Y, u"Position ~Y", FieldKind::Length, nullptr, -MAX_COORDINATE,
             MAX_COORDINATE},
            {SID_ATTR_TRANSFORM_WIDTH, u"~Width", FieldKind::Length, nullptr, 1, MAX_COORDINATE},
            {SID_ATTR_TRANSFORM_HEIGHT, u"H~eight", FieldKind::Length, nullptr, 1, MAX_COORDINATE},
            {SID_ATTR_TRANSFORM_ANGLE, u"~Rotation angle (degrees)", FieldKind::Number, nullptr, 0,
             359, &angleDegrees, &setAngleDegrees, &makeAngle},
            {SID_ATTR_TRANSFORM_PROTECT_POS, u"Protect ~position", FieldKind::Check, nullptr, 0, 1,
             nullptr, nullptr, &makeFlag},
            {SID_ATTR_TRANSFORM_PROTECT_SIZE, u"Protect ~size", FieldKind::Check, nullptr, 0, 1,
             nullptr, nullptr, &makeFlag}};
}

// The geometry fields come first, then the line fields, then the area fields.
std::vector<QvxAttrField> captionFields()
{
    std::vector<QvxAttrField> aFields = transformFields();
    for (std::vector<QvxAttrField> aMore : {QvxLineAttrFields(), QvxAreaAttrFields()})
        aFields.insert(aFields.end(), aMore.begin(), aMore.end());
    return aFields;
}
} // namespace

// The list holds pairs of first and last id, both included, and ends with a zero. The first pair
// spans position through angle; the protection flags form a pair of their own.
const sal_uInt16 aQvxTransformRanges[] = {SID_ATTR_TRANSFORM_POS_X, SID_ATTR_TRANSFORM_ANGLE,
                                          SID_ATTR_TRANSFORM_PROTECT_POS,
                                          SID_ATTR_TRANSFORM_PROTECT_SIZE, 0};

QvxTransformTabDialog::QvxTransformTabDialog(Window* pParent, const QfxItemSet& rGeoAttrs)
    : QvxAttrFieldDialog(pParent, rtl::OUString(u"Position and Size"), rGeoAttrs, transformFields())
{
}

QvxCaptionTabDialog::QvxCaptionTabDialog(Window* pParent, const QfxItemSet& rInAttrs)
    : QvxAttrFieldDialog(pParent, rtl::OUString(u"Position and Size"), rInAttrs, captionFields())
{
}

const sal_uInt16* QvxCaptionTabDialog::GetInputRanges()
{
    // The array is static because the caller gets a bare pointer to it. These pairs have to cover
    // what captionFields() lists: line and fill attributes as well as the geometry.
    static const sal_uInt16 aRanges[] = {XATTR_LINE_FIRST,
                                         XATTR_LINE_LAST,
                                         XATTR_FILL_FIRST,
                                         XATTR_FILL_LAST,
                                         SID_ATTR_TRANSFORM_POS_X,
                                         SID_ATTR_TRANSFORM_ANGLE,
                                         SID_ATTR_TRANSFORM_PROTECT_POS,
                                         SID_ATTR_TRANSFORM_PROTECT_SIZE,
                                         0};
    return aRanges;
}
