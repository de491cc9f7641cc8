#pragma once

// Custom shapes: a rectangle whose outline a shape engine draws from its geometry properties.
// No engine is here, so the object is its frame.

#include <shapekit/svdotext.hxx>

class QdrObjCustomShape : public QdrRectObj
{
public:
    TYPEINFO_OVERRIDE();

    QdrObjCustomShape() = default;

    QdrObject* Clone() const override { return new QdrObjCustomShape(*this); }
    sal_uInt16 GetObjIdentifier() const override { return OBJ_CUSTOMSHAPE; }

protected:
    QdrObjCustomShape(const QdrObjCustomShape& r) = default;
};
