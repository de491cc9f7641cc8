// The drawing objects that stand for report components on their section's page.
#pragma once

#include <com/tav/quor/beans/PropertyChangeEvent.hxx>
#include <com/tav/quor/beans/XPropertyChangeListener.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/report/XReportComponent.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/report/XSection.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>
#include <shapekit/svdocustom.hxx>
#include <shapekit/svdoole2.hxx>
#include <com/tav/quor/frame/XModel.hxx>
#include <shapekit/svdoorv.hxx>

#include <rtl/ref.hxx>

class QdrPage;
class QfxPoolItem;

namespace rptui
{
class OPropertyMediator;

// The report's drawing object kinds (object identifiers under the report's inventor).
constexpr sal_uInt16 OBJ_DLG_IMAGECONTROL = 14;
constexpr sal_uInt16 OBJ_DLG_SUBREPORT = 23;
constexpr sal_uInt16 OBJ_DLG_CUSTOMSHAPE = 33;
constexpr sal_uInt16 OBJ_DLG_FIXEDTEXT = 37;
constexpr sal_uInt16 OBJ_DLG_FORMATTEDFIELD = 39;
constexpr sal_uInt16 OBJ_DLG_HFIXEDLINE = 40;
constexpr sal_uInt16 OBJ_DLG_VFIXEDLINE = 41;
constexpr sal_uInt16 OBJ_DLG_REPORT = 42;

// A fixed line's "Orientation", one convention for the component's minimum extent, its drawing
// object and the report XML filter's cell borders: 1 is a vertical line, 0 a horizontal one.
constexpr sal_Int32 FIXED_LINE_HORIZONTAL = 0;
constexpr sal_Int32 FIXED_LINE_VERTICAL = 1;

/** The drawing object kind of a fixed line of that orientation; any value but 1 is horizontal. */
constexpr sal_uInt16 fixedLineKind(sal_Int32 nOrientation)
{
    return nOrientation == FIXED_LINE_VERTICAL ? OBJ_DLG_VFIXEDLINE : OBJ_DLG_HFIXEDLINE;
}

/** When xComponent's drawing shape shows pObject, the shape lets go of the object (which is
    about to end) and keeps its place and size. */
void keepGeometryOfObject(
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xComponent,
    const QdrObject* pObject);

/** What every report drawing object adds to its drawing-layer object: the component it stands
    for and whether it acts on that component's property changes. */
class OObjectBase
{
public:
    virtual ~OObjectBase();
    OObjectBase(const OObjectBase&) = delete;
    OObjectBase& operator=(const OObjectBase&) = delete;

    const com::tav::quor::orv::Reference<com::tav::quor::report::XReportComponent>&
    getReportComponent() const
    {
        return m_xReportComponent;
    }
    const rtl::OUString& getServiceName() const { return m_sServiceName; }
    const com::tav::quor::orv::Reference<com::tav::quor::report::XSection>& getOldParent() const
    {
        return m_xOldParent;
    }
    void setOldParent(const com::tav::quor::orv::Reference<com::tav::quor::report::XSection>& x)
    {
        m_xOldParent = x;
    }
    bool isListening() const { return m_bIsListening; }

    /** The section of the report page the object is on; empty on any other page. */
    com::tav::quor::orv::Reference<com::tav::quor::report::XSection> getSection() const;
    bool supportsService(const rtl::OUString& rServiceName) const;

    void StartListening();
    /** bRemove also unregisters the listener, so that a later start registers a new one. */
    void EndListening(bool bRemove);

    /** False for an empty rectangle; else whether the point is within the rectangle grown by
        the tolerance. */
    static bool IsInside(const Rectangle& rRect, const Point& rPoint, sal_uInt16 nTol);
    /** Grows the section when the rectangle reaches below it. */
    void SetPropsFromRect(const Rectangle& rRect);

    /** The object kind for the component; 0 when it tells no services. */
    static sal_uInt16 getObjectType(
        const com::tav::quor::orv::Reference<com::tav::quor::report::XReportComponent>& xComponent);
    /** A new drawing object for the component, placed where the component is; null for kinds
        that have no drawing object here. */
    static QdrObject* createObject(
        const com::tav::quor::orv::Reference<com::tav::quor::report::XReportComponent>& xComponent);

    /** Called by the listener registered on the component. */
    void componentPropertyChanged(const com::tav::quor::beans::PropertyChangeEvent& rEvent);

    /** The shape of rObject (this object): its component. An object without one (a copy) gets
        a new component of its service from the report's drawing model, over a drawing shape
        that shows the object and owns it until a page takes it. */
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
    getOrvShapeOf(QdrObject& rObject);

protected:
    explicit OObjectBase(
        const com::tav::quor::orv::Reference<com::tav::quor::report::XReportComponent>& xComponent);
    explicit OObjectBase(const rtl::OUString& rServiceName);

    virtual void SetSnapRectImpl(const Rectangle& rRect) = 0;
    virtual QdrPage* GetImplPage() const = 0;
    virtual void SetObjectItemHelper(const QfxPoolItem&) {}
    virtual void _propertyChange(const com::tav::quor::beans::PropertyChangeEvent&) {}
    virtual com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet> getAwtComponent()
    {
        return {};
    }
    /** The report service the object stands for: the one it was made for, else that of the
        kind nKind (a copy's component is made of it). */
    rtl::OUString serviceNameForCopy(sal_uInt16 nKind) const;
    /** Whether the component's drawing shape shows rObject, so that placing the component
        places the object. */
    bool componentCarries(const QdrObject& rObject) const;
    /** The offset moves the component, with the undo environment of pModel locked; the
        component's shape moves the object. */
    void moveComponent(const Size& rOffset, QdrModel* pModel);
    /** A component that keeps its own place and size (made without a drawing shape) takes
        rObject's, with the undo environment of its model locked. */
    void resizeComponent(const QdrObject& rObject, const Rectangle& rRect);

    // only control objects with a control model have one
    rtl::Reference<OPropertyMediator> m_xMediator;
    com::tav::quor::orv::Reference<com::tav::quor::report::XReportComponent> m_xReportComponent;

private:
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertyChangeListener>
        m_xPropertyChangeListener;
    com::tav::quor::orv::Reference<com::tav::quor::report::XSection> m_xOldParent;
    rtl::OUString m_sServiceName;
    bool m_bIsListening = false;
};

/** A report shape. */
class OCustomShape : public QdrObjCustomShape, public OObjectBase
{
public:
    TYPEINFO_OVERRIDE();

    explicit OCustomShape(
        const com::tav::quor::orv::Reference<com::tav::quor::report::XReportComponent>& xComponent);
    explicit OCustomShape(const rtl::OUString& rServiceName);
    ~OCustomShape() override;

    static OCustomShape* Create(
        const com::tav::quor::orv::Reference<com::tav::quor::report::XReportComponent>& xComponent)
    {
        return new OCustomShape(xComponent);
    }

    sal_uInt32 GetObjInventor() const override;
    sal_uInt16 GetObjIdentifier() const override { return OBJ_CUSTOMSHAPE; }
    QdrObject* CheckHit(const Point& rPoint, sal_uInt16 nTol,
                        const SetOfByte* pVisibleLayers) const override;
    /** Moves the component by the offset too, outside the undo record. */
    void NbcMove(const Size& rSize) override;
    void NbcResize(const Point& rRef, const Fraction& rXFact, const Fraction& rYFact) override;
    void NbcSetLogicRect(const Rectangle& rRect) override;
    /** A copy that stands for no component until its shape is asked for. */
    QdrObject* Clone() const override;
    /** Its component; the drawing layer's shape where none can be made. */
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> getOrvShape() override
    {
        const auto xShape = getOrvShapeOf(*this);
        return xShape.is() ? xShape : QdrObjCustomShape::getOrvShape();
    }

protected:
    OCustomShape(const OCustomShape& rSource);
    void SetSnapRectImpl(const Rectangle& rRect) override { SetSnapRect(rRect); }
    QdrPage* GetImplPage() const override { return GetPage(); }
    void SetObjectItemHelper(const QfxPoolItem& rItem) override { SetObjectItem(rItem); }
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet> getAwtComponent() override;
};

/** A report control (fixed text, formatted field, image control, fixed line). With a control
    model behind it, a property mediator keeps the model in step with the component. */
class OOrvObject : public QdrOrvObj, public OObjectBase
{
public:
    TYPEINFO_OVERRIDE();

    OOrvObject(const rtl::OUString& rComponentName, const rtl::OUString& rModelName,
               sal_uInt16 nObjectType);
    OOrvObject(
        const com::tav::quor::orv::Reference<com::tav::quor::report::XReportComponent>& xComponent,
        const rtl::OUString& rModelName, sal_uInt16 nObjectType);
    ~OOrvObject() override;

    sal_uInt32 GetObjInventor() const override;
    sal_uInt16 GetObjIdentifier() const override { return m_nObjectType; }
    QdrObject* CheckHit(const Point& rPoint, sal_uInt16 nTol,
                        const SetOfByte* pVisibleLayers) const override;
    QdrObject* Clone() const override;
    void NbcMove(const Size& rSize) override;
    /** Grows the section when the object reaches below it. */
    void NbcResize(const Point& rRef, const Fraction& rXFact, const Fraction& rYFact) override;
    void NbcSetLogicRect(const Rectangle& rRect) override;
    /** Its component; the drawing layer's shape where none can be made. */
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> getOrvShape() override
    {
        const auto xShape = getOrvShapeOf(*this);
        return xShape.is() ? xShape : QdrOrvObj::getOrvShape();
    }

    /** The page calls this when the object arrives (the designer with bReverse for controls it
        made, so that their model's values go into the new component). The first call decides:
        a mediator when there are a component and a control model; listening in any case. */
    void CreateMediator(bool bReverse = false);
    /** An object without a control model gets a new one of its model service from the
        context's service manager (a fixed text's shows several lines); none when the office
        has no such model. */
    void ensureControlModel(
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& xContext);

protected:
    void _propertyChange(const com::tav::quor::beans::PropertyChangeEvent& rEvent) override;
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet> getAwtComponent() override;
    OOrvObject(const OOrvObject& rSource);
    void SetSnapRectImpl(const Rectangle& rRect) override { SetSnapRect(rRect); }
    QdrPage* GetImplPage() const override { return GetPage(); }

private:
    sal_uInt16 m_nObjectType;
};

/** A chart or sub-report: an embedded object of the report's document storage. The object's
    reference and persist name also live on the component's shape ("EmbeddedObject",
    "PersistName"), so that a component taken out of its section and put back (undo) finds its
    object and data again. */
class OOle2Obj : public QdrOle2Obj, public OObjectBase
{
public:
    TYPEINFO_OVERRIDE();

    OOle2Obj(
        const com::tav::quor::orv::Reference<com::tav::quor::report::XReportComponent>& xComponent,
        sal_uInt16 nObjectType);
    OOle2Obj(const rtl::OUString& rServiceName, sal_uInt16 nObjectType);
    ~OOle2Obj() override;

    static OOle2Obj* Create(
        const com::tav::quor::orv::Reference<com::tav::quor::report::XReportComponent>& xComponent,
        sal_uInt16 nObjectType)
    {
        return new OOle2Obj(xComponent, nObjectType);
    }

    sal_uInt32 GetObjInventor() const override;
    sal_uInt16 GetObjIdentifier() const override { return m_nObjectType; }
    QdrObject* CheckHit(const Point& rPoint, sal_uInt16 nTol,
                        const SetOfByte* pVisibleLayers) const override;
    void NbcMove(const Size& rSize) override;
    void NbcResize(const Point& rRef, const Fraction& rXFact, const Fraction& rYFact) override;
    void NbcSetLogicRect(const Rectangle& rRect) override;
    /** A copy with a copy of the embedded object's data and a new component that carries this
        component's properties (but its own object and persist name). */
    QdrObject* Clone() const override;

    /** The component; an object made without one (a copy) gets a new OLE shape component of the
        report, placed at the object's rectangle. */
    com::tav::quor::orv::Reference<com::tav::quor::report::XReportComponent> getReportComponent();
    /** The automation shape of an embedded object is its report component. */
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> getOrvShape() override;

    /** The page calls this when the object arrives: the object joins the document's container
        (a new chart object is made when the component names none) and the component learns its
        persist name and object. */
    void connectToDocument();
    /** The page calls this when the object leaves: the container lets go, the data is kept. */
    void disconnectFromDocument();
    /** A chart (an object whose document takes data) gets a data provider of the report when it
        has none, and reads all of it, series by column; any other object is left as it is. */
    void
    initializeChart(const com::tav::quor::orv::Reference<com::tav::quor::frame::XModel>& xModel);

protected:
    OOle2Obj(const OOle2Obj& rSource);
    void SetSnapRectImpl(const Rectangle& rRect) override { SetSnapRect(rRect); }
    QdrPage* GetImplPage() const override { return GetPage(); }
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet> getAwtComponent() override;

private:
    void writeObjectToComponent();

    sal_uInt16 m_nObjectType;
};

} // namespace rptui
