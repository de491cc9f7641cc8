// The drawing layer's shapes as automation objects: a shape with its place, size and the
// named values a drawing shape carries, aggregatable so that a component (a report control)
// can wrap it; and the resolution of named fill and line attributes that style sheets share
// with shapes.

#pragma once

#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/beans/PropertyState.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertyState.hxx>
#include <com/tav/quor/container/XChild.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <basetools/weakbase.hxx>
#include <cppo/implbase.hxx>
#include <cppo/silentproperties.hxx>
#include <orv/WeakReference.hxx>
#include <osl/mutex.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

class QfxItemSet;
class QdrModel;
class QdrObject;
struct QvxObjectProperty;

/** What a module attaches to a drawing-layer shape to give it more properties, interfaces and
    services. Once attached, the shape hands these calls to its master, which answers what it
    adds and passes the rest back to the shape's own _getPropertyValue etc. The shape owns its
    master and calls dispose when it ends (or when another master replaces it). */
class QvxShapeMaster
{
public:
    /** True, with rAny set, when the master answers the interface type itself. */
    virtual bool QueryAggregation(const com::tav::quor::orv::Type& rType,
                                  com::tav::quor::orv::Any& rAny) = 0;
    virtual com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySetInfo>
    GetPropertySetInfo() = 0;
    virtual void SetPropertyValue(const rtl::OUString& rName,
                                  const com::tav::quor::orv::Any& rValue) = 0;
    virtual com::tav::quor::orv::Any GetPropertyValue(const rtl::OUString& rName) = 0;
    virtual com::tav::quor::beans::PropertyState GetPropertyState(const rtl::OUString& rName) = 0;
    virtual void SetPropertyToDefault(const rtl::OUString& rName) = 0;
    virtual com::tav::quor::orv::Any GetPropertyDefault(const rtl::OUString& rName) = 0;
    virtual com::tav::quor::orv::Sequence<com::tav::quor::orv::Type> GetTypes() = 0;
    virtual com::tav::quor::orv::Sequence<rtl::OUString> GetSupportedServiceNames() = 0;
    /** The shape lets go of its master; the master ends itself. */
    virtual void dispose() = 0;
    /** The shape's drawing object moved into another model (or none). */
    virtual void ModelChanged(QdrModel* pNewModel) = 0;
    /** The shape's drawing object was placed on a page, or taken off one. */
    virtual void ObjectInserted() {}
    virtual void ObjectRemoved() {}

protected:
    ~QvxShapeMaster() = default;
};

// A shape's properties tell no listeners.
class QvxShape : public cppo::SilentProperties<cppo::WeakAggImplHelper<
                     com::tav::quor::drawing::XShape, com::tav::quor::beans::XPropertySet,
                     com::tav::quor::beans::XPropertyState, com::tav::quor::container::XChild,
                     com::tav::quor::lang::XOrvTunnel, com::tav::quor::lang::XServiceInfo>>
{
public:
    /** A shape of the given type ("com.tav.quor.drawing.CustomShape" ...) with no drawing
        object behind it yet. Its properties: "ZOrder", "Transformation", "CustomShapeEngine",
        "CustomShapeData", "CustomShapeGeometry" and "Name". */
    explicit QvxShape(const rtl::OUString& rShapeType);
    /** The shape of a drawing object: its type follows the object's kind, its place and size
        are the object's (1/100 mm). The shape does not keep the object alive. */
    explicit QvxShape(QdrObject& rObject);
    /** A shape standing for a drawing object of that kind (of the drawing layer's inventor)
        that does not exist yet: besides the values above it has the kind's object properties
        ("LineColor", "CornerRadius", "PolyPolygon" ...), kept until BindQdrObject gives it its
        object. */
    QvxShape(const rtl::OUString& rShapeType, sal_uInt16 nKind);

    /** The shape type the drawing layer gives an object of that identifier. */
    static rtl::OUString ShapeTypeOfObject(const QdrObject& rObject);
    static rtl::OUString ShapeTypeOfKind(sal_uInt32 nInventor, sal_uInt16 nIdentifier);

    ~QvxShape() override;

    static const com::tav::quor::orv::Sequence<sal_Int8>& getOrvTunnelImplementationId();

    /** The implementation behind a shape interface; null for shapes of other kinds. */
    static QvxShape* getImplementation(
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xShape);

    /** The drawing object the shape shows; none while no drawing model places it. The object
        is held weakly: its page or its maker owns it. */
    QdrObject* GetQdrObject() const;
    void SetQdrObject(QdrObject* pObject);
    /** The shape owns the object until a page or group takes it (ReleaseQdrObjectOwnership). */
    void TakeQdrObjectOwnership(QdrObject* pObject);
    QdrObject* ReleaseQdrObjectOwnership();
    bool HasQdrObjectOwnership() const;
    /** The shape now shows that object (which its page owns): the place, size, properties and
        text set on the shape so far are applied to it. */
    void BindQdrObject(QdrObject& rObject);

    /** The shape reports this type from now on (a placeholder made by a document factory). */
    void SetShapeType(const rtl::OUString& rShapeType);
    /** The identifier of the drawing object kind this shape stands for (QdrObjKind for the
        drawing layer's inventor). */
    sal_uInt16 getShapeKind() const;
    sal_uInt32 getShapeInventor() const;

    /** Attaches a master (null detaches); a previous one is disposed. */
    void setMaster(QvxShapeMaster* pMaster);
    QvxShapeMaster* getMaster() const;

    // The shape's own answers, which a master passes on for what it does not handle itself.
    virtual com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySetInfo>
    _getPropertySetInfo();
    virtual void _setPropertyValue(const rtl::OUString& rName,
                                   const com::tav::quor::orv::Any& rValue);
    virtual com::tav::quor::orv::Any _getPropertyValue(const rtl::OUString& rName);
    virtual com::tav::quor::beans::PropertyState _getPropertyState(const rtl::OUString& rName);
    virtual void _setPropertyToDefault(const rtl::OUString& rName);
    virtual com::tav::quor::orv::Any _getPropertyDefault(const rtl::OUString& rName);
    virtual com::tav::quor::orv::Sequence<com::tav::quor::orv::Type> _getTypes();
    virtual com::tav::quor::orv::Sequence<rtl::OUString> _getSupportedServiceNames();
    /** The shape's own interfaces, without asking the master. */
    virtual com::tav::quor::orv::Any _queryAggregation(const com::tav::quor::orv::Type& rType);

    /** Puts the named item (dash 1001, line start 1004, line end 1005, gradient 1015, hatch
        1016, bitmap 1017, transparence gradient 1024, switched on) that the model's table of
        that kind holds under the name into the set. False, with the set unchanged, when no
        table holds it (or there is no model). */
    static bool SetFillAttribute(sal_uInt16 nWhich, const rtl::OUString& rName, QfxItemSet& rSet,
                                 QdrModel* pModel = nullptr);

    // XAggregation, XTypeProvider: the master's interfaces first
    com::tav::quor::orv::Any queryAggregation(const com::tav::quor::orv::Type& rType) override;
    com::tav::quor::orv::Sequence<com::tav::quor::orv::Type> getTypes() override;

    // XShape
    rtl::OUString getShapeType() override;
    com::tav::quor::awt::Point getPosition() override;
    void setPosition(const com::tav::quor::awt::Point& rPosition) override;
    com::tav::quor::awt::Size getSize() override;
    void setSize(const com::tav::quor::awt::Size& rSize) override;

    // XPropertySet
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySetInfo>
    getPropertySetInfo() override;
    void setPropertyValue(const rtl::OUString& rName,
                          const com::tav::quor::orv::Any& rValue) override;
    com::tav::quor::orv::Any getPropertyValue(const rtl::OUString& rName) override;

    // XPropertyState
    com::tav::quor::beans::PropertyState getPropertyState(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyState>
    getPropertyStates(const com::tav::quor::orv::Sequence<rtl::OUString>& rNames) override;
    void setPropertyToDefault(const rtl::OUString& rName) override;
    com::tav::quor::orv::Any getPropertyDefault(const rtl::OUString& rName) override;

    // XChild
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> getParent() override;
    void
    setParent(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& x) override;

    // XOrvTunnel
    sal_Int64 getSomething(const com::tav::quor::orv::Sequence<sal_Int8>& rId) override;

    // XServiceInfo
    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

protected:
    /** The object whose text and properties the shape shows: its drawing object, else the
        stand-in that keeps what is set before there is one. Null for shapes of no kind. */
    QdrObject* GetValueTarget();
    /** One more named value of this kind of shape. */
    void AddValue(const rtl::OUString& rName, const com::tav::quor::orv::Type& rType,
                  const com::tav::quor::orv::Any& rDefault);

private:
    struct Value
    {
        com::tav::quor::orv::Type aType;
        com::tav::quor::orv::Any aValue;
        com::tav::quor::orv::Any aDefault;
    };
    Value& find(const rtl::OUString& rName);
    sal_uInt16 currentKind() const;
    const QvxObjectProperty* objectProperty(const rtl::OUString& rName) const;
    void applyKept(QdrObject& rObject);

    osl::Mutex maMutex;
    rtl::OUString maShapeType;
    com::tav::quor::awt::Point maPosition;
    com::tav::quor::awt::Size maSize;
    std::map<rtl::OUString, Value> maValues;
    // a page or section owns its shapes, not the other way round
    com::tav::quor::orv::WeakReference<com::tav::quor::orv::XInterface> mxParent;
    tools::WeakReference<QdrObject> mxQdrObject;
    // a shape made for its object shows the object's place and size, not its own
    bool mbObjectGeometry = false;
    std::unique_ptr<QdrObject> mpOwnedObject;
    // what a shape of a kind keeps until it has its object: a stand-in object of the kind (no
    // model), the names set on it in order, and the values that only an object in place takes
    sal_uInt16 mnKind = 0;
    bool mbHasKind = false;
    std::unique_ptr<QdrObject> mpStandIn;
    std::vector<rtl::OUString> maKeptNames;
    std::vector<std::pair<rtl::OUString, com::tav::quor::orv::Any>> maKeptPlaced;
    bool mbGeometrySet = false;
    QvxShapeMaster* mpMaster = nullptr;
};

/** The shape of an embedded object: besides a shape's values, "PersistName" (the object's
    sub-storage in the document's storage), "CLSID" (its class as text) and "EmbeddedObject"
    (the object itself, empty until a drawing model places the shape). */
class QvxOle2Shape : public QvxShape
{
public:
    QvxOle2Shape();
    /** A shape of the kind (OBJ_OLE2 or OBJ_FRAME), showing pObject when given. */
    QvxOle2Shape(const rtl::OUString& rShapeType, sal_uInt16 nKind, QdrObject* pObject);

private:
    void addOleValues();
};
