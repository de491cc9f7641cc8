// How the segments of a wide line meet (which-id 1011).

#pragma once

#include <itemstore/items.hxx>
#include <shapekit/itemids.hxx>

// Stores the joint style of a line as a pool item, round by default, with the enumerator as the
// stored number.
enum XLineJoint : sal_uInt16
{
    XLINEJOINT_NONE = 0,
    XLINEJOINT_MIDDLE = 1,
    XLINEJOINT_BEVEL = 2,
    XLINEJOINT_MITER = 3,
    XLINEJOINT_ROUND = 4
};

class XLineJointItem : public QfxEnumItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit XLineJointItem(XLineJoint joint = XLINEJOINT_ROUND)
        : QfxEnumItem(XATTR_LINEJOINT, joint)
    {
    }

    XLineJoint GetValue() const { return XLineJoint(QfxEnumItem::GetValue()); }
    // XLINEJOINT_ROUND = 4 plus one; a new joint must raise it.
    sal_uInt16 GetValueCount() const override { return 5; }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};
