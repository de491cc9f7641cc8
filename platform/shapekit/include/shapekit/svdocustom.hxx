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
    /** Gives the property that value, adding it at the end when it is new. */
    void Set(const rtl::OUString& rName, const rtl::OUString& rValue);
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

    /** The shape type name of the geometry ("draw:type"), empty for none. */
    rtl::OUString GetShapeType() const;
    /** Gives the shape the defaults of the type (its type name in the geometry; with no
        name, or an empty one, the rectangle). */
    void MergeDefaultAttributes(const rtl::OUString* pType = nullptr);
    /** Whether the shape's type has no area to fill (brackets and braces). */
    bool UseNoFillStyle() const;
    /** Whether shapes of the type are drawn with equal width and height. */
    static bool doConstructOrthogonal(const rtl::OUString& rName);

    // The geometry goes with the frame into undo, so that a changed type or extrusion comes back.
    QdrObjGeoData* GetGeoData() const override;
    void SetGeoData(const QdrObjGeoData& rGeo) override;

protected:
    QdrObjCustomShape(const QdrObjCustomShape& r) = default;

private:
    QdrCustomShapeGeometry maGeometry;
};
