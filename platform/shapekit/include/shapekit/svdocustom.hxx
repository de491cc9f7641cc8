// Custom shapes: a rectangle whose outline the enhanced geometry engine
// (shapekit/enhancedgeometry.hxx) draws from its geometry properties. The geometry is kept as it
// came (its properties by name in order, and its equations and handles) so that it is written
// back the same.

#pragma once

#include <shapekit/svdhdl.hxx>
#include <shapekit/svdotext.hxx>

#include <memory>
#include <utility>
#include <vector>

class QdrDragMethod;
class QdrMarkList;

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

/** A handle of a marked custom shape's geometry: dragged, it moves the modifiers it names. */
class QdrCustomShapeHdl : public QdrHdl
{
public:
    QdrCustomShapeHdl(QdrObjCustomShape& rShape, size_t nIndex, const Point& rPos)
        : QdrHdl(rPos, HDL_POLY), mrShape(rShape), mnIndex(nIndex)
    {
    }
    QdrObjCustomShape& GetShape() const { return mrShape; }
    size_t GetIndex() const { return mnIndex; }

private:
    QdrObjCustomShape& mrShape;
    size_t mnIndex;
};

/** The geometry handles of the single marked object when it is a custom shape, added to the
    list where its geometry (or its type's preset) places them, turned with the shape. */
void QdrAddCustomShapeHdl(const QdrMarkList& rMarks, QdrHdlList& rList);

/** The drag of a custom shape's geometry handle: its modifiers follow the pointer within the
    handle's range, the frame stays; null for any other handle. */
std::unique_ptr<QdrDragMethod> QdrCreateCustomShapeHandleDrag(const QdrHdl& rHdl,
                                                              const Point& rStart);
