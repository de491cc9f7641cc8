#pragma once

// Custom shapes: a rectangle whose outline a shape engine draws from its geometry properties.
// No engine is here, so the object is its frame; the geometry is kept as it came (its
// properties by name in order, and its equations and handles) so that it is written back the
// same.

#include <shapekit/svdotext.hxx>

#include <utility>
#include <vector>

struct QdrCustomShapeGeometry
{
    using Properties = std::vector<std::pair<rtl::OUString, rtl::OUString>>;
    /** A named part of the geometry with properties of its own (an equation, a handle). */
    struct Element
    {
        rtl::OUString aName;
        Properties aProperties;
        bool operator==(const Element&) const = default;
    };
    Properties aProperties;
    std::vector<Element> aElements;

    /** The value of that property, or empty. */
    rtl::OUString Get(const rtl::OUString& rName) const;
    bool operator==(const QdrCustomShapeGeometry&) const = default;
};

class QdrObjCustomShape : public QdrRectObj
{
public:
    TYPEINFO_OVERRIDE();

    QdrObjCustomShape() = default;
    explicit QdrObjCustomShape(const Rectangle& rect) : QdrRectObj(rect) {}

    QdrObject* Clone() const override { return new QdrObjCustomShape(*this); }
    sal_uInt16 GetObjIdentifier() const override { return OBJ_CUSTOMSHAPE; }

    const QdrCustomShapeGeometry& GetGeometry() const { return maGeometry; }
    void SetGeometry(const QdrCustomShapeGeometry& rGeometry) { maGeometry = rGeometry; }

protected:
    QdrObjCustomShape(const QdrObjCustomShape& r) = default;

private:
    QdrCustomShapeGeometry maGeometry;
};
