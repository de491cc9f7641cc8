// The drawing objects of report components: their geometry kept in step with the component and
// their section.
#include <rptobject.hxx>

#include <propertymediator.hxx>
#include <reportmodel.hxx>
#include <undoenv.hxx>

#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/chart2/ChartDataRowSource.hxx>
#include <com/tav/quor/chart2/XChartDocument.hxx>
#include <com/tav/quor/chart2/data/XDataReceiver.hxx>
#include <com/tav/quor/chart2/data/XDatabaseDataProvider.hxx>
#include <com/tav/quor/embed/EmbedStates.hxx>
#include <com/tav/quor/embed/XComponentSupplier.hxx>
#include <com/tav/quor/embed/XVisualObject.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/util/XCloneable.hxx>
#include <comphelper/embeddedobjectcontainer.hxx>
#include <comphelper/property.hxx>
#include <cppo/exception.hxx>
#include <cppo/implbase.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/unoshape.hxx>

#include <optional>

namespace rptui
{
namespace orv = com::tav::quor::orv;
namespace chart2 = com::tav::quor::chart2;
namespace beans = com::tav::quor::beans;
namespace lang = com::tav::quor::lang;
namespace report = com::tav::quor::report;
namespace drawing = com::tav::quor::drawing;
namespace util = com::tav::quor::util;
using rtl::OUString;

namespace
{
// The object classes in this file return this value from GetObjInventor, which sets their kinds
// apart from those of other inventors.
constexpr sal_uInt32 ReportInventor = 0x31545052;

// Knows its object only as long as the object lives; the object unregisters it when it goes.
class OObjectListener : public cppo::WeakImplHelper<beans::XPropertyChangeListener>
{
public:
    explicit OObjectListener(OObjectBase* pObject) : m_pObject(pObject) {}
    void propertyChange(const beans::PropertyChangeEvent& rEvent) override
    {
        m_pObject->componentPropertyChanged(rEvent);
    }
    // Nothing is done when the component goes away: the reference to this listener is dropped in
    // EndListening(true), which also copes with a component that throws.
    void disposing(const lang::EventObject&) override {}

private:
    OObjectBase* m_pObject;
};

Rectangle componentRect(const orv::Reference<report::XReportComponent>& xComponent)
{
    return Rectangle(Point(xComponent->getPositionX(), xComponent->getPositionY()),
                     Size(xComponent->getWidth(), xComponent->getHeight()));
}

// One empty axis is enough. RECT_EMPTY is a marker stored in place of an edge, so callers test for
// it before they calculate with Right or Bottom.
bool isEmptyRect(const Rectangle& rRect)
{
    return rRect.Right() == RECT_EMPTY || rRect.Bottom() == RECT_EMPTY;
}

// Combines two tests in one result: the reference is null both for an object without properties
// and for one that lacks the named property. Callers need a single is() before they read or write
// it.
orv::Reference<beans::XPropertySet> propertiesWith(const orv::Reference<orv::XInterface>& xObject,
                                                   const char16_t* pName)
{
    orv::Reference<beans::XPropertySet> xSet(xObject, orv::QUERY);
    if (!xSet.is())
        return {};
    const auto xInfo = xSet->getPropertySetInfo();
    return xInfo.is() && xInfo->hasPropertyByName(pName) ? xSet : nullptr;
}
} // namespace

// An object built from an existing component keeps an empty service name. serviceNameForCopy makes
// up for that by deriving the name from the object's kind.
OObjectBase::OObjectBase(const orv::Reference<report::XReportComponent>& xComponent)
    : m_xReportComponent(xComponent)
{
}

// Here no component exists yet. The service name is kept so that getOrvShapeOf can make the
// component when it is first asked for.
OObjectBase::OObjectBase(const OUString& rServiceName) : m_sServiceName(rServiceName) {}

OObjectBase::~OObjectBase()
{
    m_xMediator.clear();
    if (m_bIsListening)
        EndListening(true);
    // The component is released last because EndListening(true) still needs it to take the
    // listener off.
    m_xReportComponent.clear();
}

// The section is not stored but looked up through the current page, so it follows the object from
// page to page. It is null while the object is on no page or on one that is not an OReportPage.
orv::Reference<report::XSection> OObjectBase::getSection() const
{
    if (auto* pPage = dynamic_cast<OReportPage*>(GetImplPage()))
        return pPage->getSection();
    return {};
}

bool OObjectBase::supportsService(const OUString& rServiceName) const
{
    orv::Reference<lang::XServiceInfo> xInfo(m_xReportComponent, orv::QUERY);
    return xInfo.is() && xInfo->supportsService(rServiceName);
}

// Listening has two parts: the registered listener and the flag that lets its events through.
// After EndListening(false) the listener is still registered, so just the flag is set again.
// Without a component nothing happens, which lets constructors call this early.
void OObjectBase::StartListening()
{
    if (m_bIsListening || !m_xReportComponent.is())
        return;
    m_bIsListening = true;
    if (m_xPropertyChangeListener.is())
        return;
    m_xPropertyChangeListener = new OObjectListener(this);
    orv::Reference<beans::XPropertySet>(m_xReportComponent, orv::QUERY_THROW)
        ->addPropertyChangeListener(OUString(), m_xPropertyChangeListener);
}

// With bRemove false this merely mutes the object: events still arrive but
// componentPropertyChanged drops them. That is the cheap form used around the object's own writes.
// With bRemove true the listener is also taken off the component and released.
void OObjectBase::EndListening(bool bRemove)
{
    m_bIsListening = false;
    if (!bRemove || !m_xPropertyChangeListener.is())
        return;
    if (orv::Reference<beans::XPropertySet> xProps(m_xReportComponent, orv::QUERY); xProps.is())
    {
        // The destructor calls this method, so an exception from the component must not get out.
        try
        {
            xProps->removePropertyChangeListener(OUString(), m_xPropertyChangeListener);
        }
        catch (const orv::Exception&)
        {
            // a disposed component has no listeners left to remove
            cppo::logDroppedException();
        }
    }
    m_xPropertyChangeListener.clear();
}

void OObjectBase::componentPropertyChanged(const beans::PropertyChangeEvent& rEvent)
{
    // Events that arrive while muted are dropped, not kept for later. Code that mutes the object
    // must itself leave object and component in agreement.
    if (!m_bIsListening)
        return;
    // A component that keeps its own place and size (made without a drawing shape) places
    // its object; one whose drawing shape shows the object has placed it already.
    auto* pObject = dynamic_cast<QdrObject*>(this);
    const OUString& rName = rEvent.PropertyName;
    if (pObject && m_xReportComponent.is() && !componentCarries(*pObject) &&
        (rName == u"PositionX" || rName == u"PositionY" || rName == u"Width" || rName == u"Height"))
    {
        // Muted while the object is placed, so that component events set off by SetLogicRect do
        // not come back into this method. The whole rectangle is read anew, whichever of the four
        // properties changed.
        EndListening(false);
        pObject->SetLogicRect(componentRect(m_xReportComponent));
        StartListening();
    }
    // Derived classes are told of each change that gets this far, geometry included, after the
    // object has been placed.
    _propertyChange(rEvent);
}

namespace
{
// The report service of a kind of drawing object; empty for kinds no component stands behind.
OUString serviceOfKind(sal_uInt16 nKind)
{
    switch (nKind)
    {
    case OBJ_DLG_FIXEDTEXT:
        return u"com.tav.quor.report.FixedText";
    case OBJ_DLG_FORMATTEDFIELD:
        return u"com.tav.quor.report.FormattedField";
    case OBJ_DLG_IMAGECONTROL:
        return u"com.tav.quor.report.ImageControl";
    // Both line kinds share one service; what tells them apart is the component's Orientation,
    // which getOrvShapeOf passes on when it makes the component.
    case OBJ_DLG_HFIXEDLINE:
    case OBJ_DLG_VFIXEDLINE:
        return u"com.tav.quor.report.FixedLine";
    case OBJ_DLG_CUSTOMSHAPE:
        return u"com.tav.quor.report.Shape";
    default:
        return {};
    }
}
} // namespace

// A given service name wins over the kind. An object built from a fixed text component has no
// name, so its kind OBJ_DLG_FIXEDTEXT yields com.tav.quor.report.FixedText, and the copy can later
// make a component of that service.
OUString OObjectBase::serviceNameForCopy(sal_uInt16 nKind) const
{
    return m_sServiceName.isEmpty() ? serviceOfKind(nKind) : m_sServiceName;
}

// Makes the component on first demand and returns the same one afterwards. It needs a report model
// and a service name, and gives a null reference when either is missing.
orv::Reference<orv::XInterface> OObjectBase::getOrvShapeOf(QdrObject& rObject)
{
    if (m_xReportComponent.is())
        return m_xReportComponent;
    auto* pModel = dynamic_cast<OReportModel*>(rObject.GetModel());
    if (!pModel || m_sServiceName.isEmpty())
        return {};
    // The reference on the next line keeps the new shape alive; the plain pointer is just for
    // binding. The object is bound before createShape runs, so the component is built from a shape
    // that already shows this object.
    auto* pShape = new QvxShape(drawingShapeTypeOf(m_sServiceName));
    orv::Reference<drawing::XShape> xShape(pShape);
    pShape->BindQdrObject(rObject);
    // Worked out for each kind but with meaning for lines alone: OBJ_DLG_VFIXEDLINE gives
    // vertical, anything else horizontal.
    const sal_Int32 nOrientation = rObject.GetObjIdentifier() == OBJ_DLG_VFIXEDLINE
                                       ? FIXED_LINE_VERTICAL
                                       : FIXED_LINE_HORIZONTAL;
    try
    {
        // The lock lasts until the end of the try block and keeps the making of the component out
        // of the undo list.
        UndoEnvironmentLockGuard aLock(pModel->GetUndoEnv());
        m_xReportComponent.set(pModel->createShape(m_sServiceName, xShape, nOrientation),
                               orv::QUERY);
    }
    catch (const orv::Exception&)
    {
        // an object whose component cannot be made has no shape
        cppo::logDroppedException();
    }
    // After a failure the member is still null, so a later call tries again.
    if (!m_xReportComponent.is())
        return {};
    // The object learns its shape first and then starts listening; an earlier StartListening had
    // no component to register with.
    rObject.setOrvShape(m_xReportComponent);
    StartListening();
    return m_xReportComponent;
}

// Tells which side holds the geometry. True means that the component's own drawing shape shows
// exactly this object, so the component follows it without help. False, for a component without
// such a shape or with another object in it, means that position and size must be copied across.
bool OObjectBase::componentCarries(const QdrObject& rObject) const
{
    const QvxShape* pShape = QvxShape::getImplementation(m_xReportComponent);
    return pShape && pShape->GetQdrObject() == &rObject;
}

// Shifts the component by an offset: X 100 with a width offset of -20 becomes 80. The component
// must not be null and the caller mutes listening first, as each of the two writes may raise an
// event.
void OObjectBase::moveComponent(const Size& rOffset, QdrModel* pModel)
{
    auto* pReportModel = dynamic_cast<OReportModel*>(pModel);
    // The lock is optional because a model that is no OReportModel has no undo environment to
    // lock. Once made, it lasts to the end of the method and covers both writes.
    std::optional<UndoEnvironmentLockGuard> oLock;
    if (pReportModel)
        oLock.emplace(pReportModel->GetUndoEnv());
    m_xReportComponent->setPositionX(m_xReportComponent->getPositionX() + rOffset.Width());
    m_xReportComponent->setPositionY(m_xReportComponent->getPositionY() + rOffset.Height());
}

void OObjectBase::resizeComponent(const QdrObject& rObject, const Rectangle& rRect)
{
    // There is nothing to write without a component, nor for one that already reads its geometry
    // from the object. An empty rectangle is refused because it has no usable size.
    if (!m_xReportComponent.is() || componentCarries(rObject) || isEmptyRect(rRect))
        return;
    auto* pReportModel = dynamic_cast<OReportModel*>(rObject.GetModel());
    std::optional<UndoEnvironmentLockGuard> oLock;
    if (pReportModel)
        oLock.emplace(pReportModel->GetUndoEnv());
    // Unlike moveComponent this writes absolute values, since a resize about a reference point can
    // change the position as well as the size.
    m_xReportComponent->setPosition(com::tav::quor::awt::Point(rRect.Left(), rRect.Top()));
    m_xReportComponent->setSize(com::tav::quor::awt::Size(rRect.GetWidth(), rRect.GetHeight()));
}

// Lets a component's shape go on without its drawing object while keeping its place. It acts only
// if the shape still shows the given object, so a shape that has since been given another one is
// left alone.
void keepGeometryOfObject(const orv::Reference<orv::XInterface>& xComponent,
                          const QdrObject* pObject)
{
    QvxShape* pShape = QvxShape::getImplementation(xComponent);
    if (!pShape || !pObject || pShape->GetQdrObject() != pObject)
        return;
    // Position and size are read while the object is still attached, then the object is detached,
    // then the values are written to the shape itself. Reading after SetQdrObject(nullptr) would
    // miss the object's geometry.
    const com::tav::quor::awt::Point aPosition = pShape->getPosition();
    const com::tav::quor::awt::Size aSize = pShape->getSize();
    pShape->SetQdrObject(nullptr);
    pShape->setPosition(aPosition);
    pShape->setSize(aSize);
}

// The whole area counts as hit, edges and tolerance included. With Left 100, Right 200 and a
// tolerance of 5, X from 95 to 205 is inside. An empty rectangle is never hit.
bool OObjectBase::IsInside(const Rectangle& rRect, const Point& rPoint, sal_uInt16 nTol)
{
    if (isEmptyRect(rRect))
        return false;
    return rPoint.X() >= rRect.Left() - nTol && rPoint.X() <= rRect.Right() + nTol &&
           rPoint.Y() >= rRect.Top() - nTol && rPoint.Y() <= rRect.Bottom() + nTol;
}

// Makes room in the section for the object. Top 900 and height 300 give a bottom of 1200: a
// section 1000 high grows to 1200, one 1500 high stays as it is. Without a section or with an
// empty rectangle nothing changes.
void OObjectBase::SetPropsFromRect(const Rectangle& rRect)
{
    orv::Reference<report::XSection> xSection = getSection();
    if (!xSection.is() || isEmptyRect(rRect))
        return;
    // compared unsigned, as the section's height is never negative
    const sal_uInt32 nBottom = static_cast<sal_uInt32>(rRect.Top() + rRect.GetHeight());
    if (nBottom > static_cast<sal_uInt32>(xSection->getHeight()))
        xSection->setHeight(static_cast<sal_Int32>(nBottom));
}

// The first matching service decides, so the order of the tests matters for a component that
// supports several. A component without XServiceInfo gives 0, and one that names none of these
// services is treated as OBJ_DLG_SUBREPORT.
sal_uInt16 OObjectBase::getObjectType(const orv::Reference<report::XReportComponent>& xComponent)
{
    orv::Reference<lang::XServiceInfo> xInfo(xComponent, orv::QUERY);
    if (!xInfo.is())
        return 0;
    if (xInfo->supportsService(u"com.tav.quor.report.FixedText"))
        return OBJ_DLG_FIXEDTEXT;
    if (xInfo->supportsService(u"com.tav.quor.report.FixedLine"))
    {
        // Stays 0 if the property holds no number, and fixedLineKind then decides on that value.
        sal_Int32 nOrientation = 0;
        orv::Reference<beans::XPropertySet>(xComponent, orv::QUERY_THROW)
            ->getPropertyValue(u"Orientation") >>= nOrientation;
        return fixedLineKind(nOrientation);
    }
    if (xInfo->supportsService(u"com.tav.quor.report.ImageControl"))
        return OBJ_DLG_IMAGECONTROL;
    if (xInfo->supportsService(u"com.tav.quor.report.FormattedField"))
        return OBJ_DLG_FORMATTEDFIELD;
    if (xInfo->supportsService(u"com.tav.quor.drawing.OLE2Shape"))
        return OBJ_DLG_SUBREPORT;
    if (xInfo->supportsService(u"com.tav.quor.report.Shape"))
        return OBJ_DLG_CUSTOMSHAPE;
    if (xInfo->supportsService(u"com.tav.quor.report.ReportDefinition"))
        return OBJ_DLG_REPORT;
    return OBJ_DLG_SUBREPORT;
}

// Builds the drawing object for an existing component. Control kinds only choose a model name in
// the switch and share the code after it; custom shapes and embedded objects are finished inside
// their case. A kind without a case, such as the 0 of getObjectType, gives nullptr.
QdrObject* OObjectBase::createObject(const orv::Reference<report::XReportComponent>& xComponent)
{
    const char16_t* pModelName = nullptr;
    const sal_uInt16 nType = getObjectType(xComponent);
    switch (nType)
    {
    case OBJ_DLG_IMAGECONTROL:
        pModelName = u"com.tav.quor.form.component.DatabaseImageControl";
        break;
    case OBJ_DLG_FIXEDTEXT:
        pModelName = u"com.tav.quor.form.component.FixedText";
        break;
    case OBJ_DLG_FORMATTEDFIELD:
        pModelName = u"com.tav.quor.form.component.FormattedField";
        break;
    case OBJ_DLG_HFIXEDLINE:
    case OBJ_DLG_VFIXEDLINE:
        pModelName = u"com.tav.quor.awt.OrvControlFixedLineModel";
        break;
    case OBJ_DLG_CUSTOMSHAPE:
    {
        OCustomShape* pShape = OCustomShape::Create(xComponent);
        // The base class method is named outright to pass by the override, which would also try to
        // fit the section. The rectangle is set before setOrvShape, while the component still
        // answers with its own geometry.
        pShape->QdrObjCustomShape::NbcSetLogicRect(componentRect(xComponent));
        pShape->setOrvShape(xComponent);
        return pShape;
    }
    case OBJ_DLG_SUBREPORT:
    case OBJ_DLG_REPORT:
    {
        OOle2Obj* pObject = OOle2Obj::Create(xComponent, nType);
        pObject->QdrOle2Obj::NbcSetLogicRect(componentRect(xComponent));
        // an object taken out before (undo) comes back with its data
        if (auto xSet = propertiesWith(xComponent, u"PersistName"); xSet.is())
        {
            OUString aName;
            xSet->getPropertyValue(u"PersistName") >>= aName;
            orv::Reference<com::tav::quor::embed::XEmbeddedObject> xObj;
            xSet->getPropertyValue(u"EmbeddedObject") >>= xObj;
            // Name and object are taken over together, so that connectToDocument finds them
            // present and does not create a new chart.
            pObject->SetPersistName(aName);
            pObject->SetObjRef(xObj);
        }
        if (QvxShape* pShape = QvxShape::getImplementation(xComponent))
            pShape->SetQdrObject(pObject);
        return pObject;
    }
    default:
        return nullptr;
    }
    auto* pObject = new OOrvObject(xComponent, pModelName, nType);
    // placed where the component is; a drawing shape of the component shows it from now on
    pObject->QdrOrvObj::NbcSetLogicRect(componentRect(xComponent));
    // Fixed texts may run over several lines. ensureControlModel sets the same property on models
    // it makes later, and the two places must agree.
    if (nType == OBJ_DLG_FIXEDTEXT && pObject->GetOrvControlModel().is())
        pObject->GetOrvControlModel()->setPropertyValue(u"MultiLine", orv::Any(true));
    pObject->setOrvShape(xComponent);
    return pObject;
}

TYPEINIT1(OCustomShape, QdrObjCustomShape);

OCustomShape::OCustomShape(const orv::Reference<report::XReportComponent>& xComponent)
    : OObjectBase(xComponent)
{
    OObjectBase::StartListening();
}

OCustomShape::OCustomShape(const OUString& rServiceName) : OObjectBase(rServiceName)
{
    // Has no effect yet, as there is no component; listening begins when getOrvShapeOf has made
    // one.
    OObjectBase::StartListening();
}

// The copy takes the drawing and a service name but not the source's component. Sharing it would
// leave two objects following one component.
OCustomShape::OCustomShape(const OCustomShape& rSource)
    : QdrObjCustomShape(rSource), OObjectBase(rSource.serviceNameForCopy(OBJ_DLG_CUSTOMSHAPE))
{
}

OCustomShape::~OCustomShape() = default;

QdrObject* OCustomShape::Clone() const
{
    return new OCustomShape(*this);
}

sal_uInt32 OCustomShape::GetObjInventor() const
{
    return ReportInventor;
}

// The rectangle is tested before the outline, so a click within an unfilled shape also selects it.
// The cast is needed because the method is const but returns a changeable object.
QdrObject* OCustomShape::CheckHit(const Point& rPoint, sal_uInt16 nTol,
                                  const SetOfByte* pVisibleLayers) const
{
    if (IsInside(aRect, rPoint, nTol))
        return const_cast<OCustomShape*>(this);
    return QdrObjCustomShape::CheckHit(rPoint, nTol, pVisibleLayers);
}

// A custom shape has no control model, so the component itself serves as the property set; compare
// OOrvObject, which returns its model.
orv::Reference<beans::XPropertySet> OCustomShape::getAwtComponent()
{
    return orv::Reference<beans::XPropertySet>(m_xReportComponent, orv::QUERY);
}

// A component whose drawing shape shows this object reads its place from the object, and a
// write back would come inside the component's own setPosition, so that the component would
// find its new place there already and tell nobody of it; one that keeps its own place (made
// without a drawing shape) is moved after the object.
void OCustomShape::NbcMove(const Size& rSize)
{
    QdrObjCustomShape::NbcMove(rSize);
    // While muted, the move comes from the component's side or from a caller that settles the
    // geometry itself, and writing back would be wrong.
    if (!isListening())
        return;
    // Muted because X and Y are written one after the other. Moving from (100,200) by (10,20), the
    // event for X would otherwise reset the object to (110,200) before Y is written.
    OObjectBase::EndListening(false);
    if (m_xReportComponent.is() && !componentCarries(*this))
        moveComponent(rSize, GetModel());
    SetPropsFromRect(GetSnapRect());
    OObjectBase::StartListening();
}

void OCustomShape::NbcResize(const Point& rRef, const Fraction& rXFact, const Fraction& rYFact)
{
    QdrObjCustomShape::NbcResize(rRef, rXFact, rYFact);
    // The earlier state is remembered because a resize, unlike a move, goes on while muted; an
    // object that was muted before must still be muted afterwards.
    const bool bWasListening = isListening();
    OObjectBase::EndListening(false);
    resizeComponent(*this, GetSnapRect());
    SetPropsFromRect(GetSnapRect());
    if (bWasListening)
        OObjectBase::StartListening();
}

// Only the section is adjusted here; the component's position and size are not written.
void OCustomShape::NbcSetLogicRect(const Rectangle& rRect)
{
    QdrObjCustomShape::NbcSetLogicRect(rRect);
    SetPropsFromRect(rRect);
}

TYPEINIT1(OOrvObject, QdrOrvObj);

// Both plain constructors leave listening off. It starts in CreateMediator, or in getOrvShapeOf
// once a component has been made.
OOrvObject::OOrvObject(const OUString& rComponentName, const OUString& rModelName,
                       sal_uInt16 nObjectType)
    : QdrOrvObj(rModelName, true), OObjectBase(rComponentName), m_nObjectType(nObjectType)
{
}

OOrvObject::OOrvObject(const orv::Reference<report::XReportComponent>& xComponent,
                       const OUString& rModelName, sal_uInt16 nObjectType)
    : QdrOrvObj(rModelName, true), OObjectBase(xComponent), m_nObjectType(nObjectType)
{
}

OOrvObject::OOrvObject(const OOrvObject& rSource)
    : QdrOrvObj(rSource), OObjectBase(rSource.serviceNameForCopy(rSource.m_nObjectType)),
      m_nObjectType(rSource.m_nObjectType)
{
    // the copy shows a control model of its own
    const orv::Reference<util::XCloneable> xModel(rSource.GetOrvControlModel(), orv::QUERY);
    // If the source has no model, or one that cannot be cloned, the copy is set to a null model,
    // which ensureControlModel can fill in later.
    SetOrvControlModel(orv::Reference<beans::XPropertySet>(
        xModel.is() ? xModel->createClone() : orv::Reference<util::XCloneable>(), orv::QUERY));
}

// Supplies a control model to an object that has none. An existing model is never replaced, and
// without a context or its service manager the call does nothing.
void OOrvObject::ensureControlModel(const orv::Reference<orv::XComponentContext>& xContext)
{
    if (GetOrvControlModel().is() || !xContext.is() || !xContext->getServiceManager().is())
        return;
    try
    {
        const orv::Reference<beans::XPropertySet> xModel(
            xContext->getServiceManager()->createInstanceWithContext(GetModelServiceName(),
                                                                     xContext),
            orv::QUERY);
        // Set before the model is handed to the object, so the object never shows a fixed text
        // model without it.
        if (xModel.is() && m_nObjectType == OBJ_DLG_FIXEDTEXT)
            xModel->setPropertyValue(u"MultiLine", orv::Any(true));
        SetOrvControlModel(xModel);
    }
    catch (const orv::Exception&)
    {
        // the object shows its component without a model
        cppo::logDroppedException();
    }
}

// As a custom shape's move.
void OOrvObject::NbcMove(const Size& rSize)
{
    QdrOrvObj::NbcMove(rSize);
    // Here a missing component ends the move early, before the section is fitted; a custom shape
    // still fits its section in that case.
    if (!isListening() || !m_xReportComponent.is())
        return;
    OObjectBase::EndListening(false);
    if (!componentCarries(*this))
        moveComponent(rSize, GetModel());
    SetPropsFromRect(GetLogicRect());
    OObjectBase::StartListening();
}

OOrvObject::~OOrvObject() = default;

sal_uInt32 OOrvObject::GetObjInventor() const
{
    return ReportInventor;
}

QdrObject* OOrvObject::CheckHit(const Point& rPoint, sal_uInt16 nTol,
                                const SetOfByte* pVisibleLayers) const
{
    if (IsInside(aRect, rPoint, nTol))
        return const_cast<OOrvObject*>(this);
    return QdrOrvObj::CheckHit(rPoint, nTol, pVisibleLayers);
}

// The copy stands for no component until one is made from its shape.
QdrObject* OOrvObject::Clone() const
{
    return new OOrvObject(*this);
}

void OOrvObject::NbcResize(const Point& rRef, const Fraction& rXFact, const Fraction& rYFact)
{
    QdrOrvObj::NbcResize(rRef, rXFact, rYFact);
    // Remembered for the same reason as in a custom shape's resize: the method also runs on a
    // muted object and must leave it muted.
    const bool bWasListening = isListening();
    OObjectBase::EndListening(false);
    resizeComponent(*this, GetLogicRect());
    SetPropsFromRect(GetLogicRect());
    if (bWasListening)
        OObjectBase::StartListening();
}

void OOrvObject::NbcSetLogicRect(const Rectangle& rRect)
{
    QdrOrvObj::NbcSetLogicRect(rRect);
    const bool bWasListening = isListening();
    OObjectBase::EndListening(false);
    SetPropsFromRect(rRect);
    if (bWasListening)
        OObjectBase::StartListening();
}

// Ties the component's properties to those of the control model, with the name map for the
// object's kind. A second call does nothing while a mediator exists. If one side is missing no
// mediator is made, but listening starts all the same, so a later call can complete the link.
void OOrvObject::CreateMediator(bool bReverse)
{
    if (m_xMediator.is())
        return;
    const orv::Reference<beans::XPropertySet> xComponent(m_xReportComponent, orv::QUERY);
    if (xComponent.is() && GetOrvControlModel().is())
        m_xMediator = new OPropertyMediator(xComponent, GetOrvControlModel(),
                                            getPropertyNameMap(GetObjIdentifier()), bReverse);
    OObjectBase::StartListening();
}

orv::Reference<beans::XPropertySet> OOrvObject::getAwtComponent()
{
    return GetOrvControlModel();
}

void OOrvObject::_propertyChange(const beans::PropertyChangeEvent& rEvent)
{
    // A line's kind follows its orientation: the XML import sets it after adding the line.
    sal_Int32 nOrientation = 0;
    // The new value is extracted within the condition, so the kind changes only when the event
    // really carries a number. This comes before the model test because a line without a model
    // must also follow its orientation.
    if ((m_nObjectType == OBJ_DLG_HFIXEDLINE || m_nObjectType == OBJ_DLG_VFIXEDLINE) &&
        rEvent.PropertyName == u"Orientation" && (rEvent.NewValue >>= nOrientation))
        m_nObjectType = fixedLineKind(nOrientation);
    const orv::Reference<beans::XPropertySet>& xModel = GetOrvControlModel();
    if (!xModel.is())
        return;
    bool bMediatorStopped = false;
    try
    {
        // The colour has different names on the two sides: CharColor on the component is TextColor
        // on the control model.
        if (rEvent.PropertyName == u"CharColor")
        {
            OObjectBase::EndListening(false);
            xModel->setPropertyValue(u"TextColor", rEvent.NewValue);
        }
        else if (rEvent.PropertyName == u"Name" &&
                 xModel->getPropertySetInfo()->hasPropertyByName(u"Name"))
        {
            OUString aNewName, aOldName;
            rEvent.NewValue >>= aNewName;
            xModel->getPropertyValue(u"Name") >>= aOldName;
            // Equal names are not written again, which stops component and model from answering
            // each other's changes without end.
            if (aNewName != aOldName)
            {
                OObjectBase::EndListening(false);
                if (m_xMediator.is())
                {
                    // The mediator also links these two property sets, so it is paused while the
                    // name is written directly. The flag records the pause so that it is undone
                    // exactly when it took place.
                    m_xMediator->stopListening();
                    bMediatorStopped = true;
                }
                xModel->setPropertyValue(u"Name", rEvent.NewValue);
            }
        }
    }
    catch (const orv::Exception&)
    {
        // the control keeps its old value; the component's change stands
        cppo::logDroppedException();
    }
    // Stands after the try block so that the mediator resumes even if writing the name threw.
    if (bMediatorStopped)
        m_xMediator->startListening();
    // componentPropertyChanged calls this method only while the object is listening, so starting
    // again without a test restores the earlier state.
    OObjectBase::StartListening();
}

} // namespace rptui

namespace rptui
{
namespace
{
// Writes that only keep the component in step with its object are no user change.
void lockUndoOf(std::optional<UndoEnvironmentLockGuard>& oLock, QdrModel* pModel)
{
    // For any other model the optional stays empty and nothing is locked. The lock belongs to the
    // caller's variable and ends with the caller's scope.
    if (auto* pReportModel = dynamic_cast<OReportModel*>(pModel))
        oLock.emplace(pReportModel->GetUndoEnv());
}
} // namespace

TYPEINIT1(OOle2Obj, QdrOle2Obj);

OOle2Obj::OOle2Obj(const orv::Reference<report::XReportComponent>& xComponent,
                   sal_uInt16 nObjectType)
    : QdrOle2Obj(false), OObjectBase(xComponent), m_nObjectType(nObjectType)
{
    // The component is already set by the base constructor, so this registers the listener at
    // once. In the constructor that takes a service name the same call finds no component and does
    // nothing.
    OObjectBase::StartListening();
}

OOle2Obj::OOle2Obj(const OUString& rServiceName, sal_uInt16 nObjectType)
    : QdrOle2Obj(false), OObjectBase(rServiceName), m_nObjectType(nObjectType)
{
    OObjectBase::StartListening();
}

// The copy has no component of its own at first; Clone has one made through getReportComponent.
OOle2Obj::OOle2Obj(const OOle2Obj& rSource)
    : QdrOle2Obj(rSource), OObjectBase(rSource.getServiceName()),
      m_nObjectType(rSource.m_nObjectType)
{
}

OOle2Obj::~OOle2Obj() = default;

sal_uInt32 OOle2Obj::GetObjInventor() const
{
    return ReportInventor;
}

QdrObject* OOle2Obj::CheckHit(const Point& rPoint, sal_uInt16 nTol,
                              const SetOfByte* pVisibleLayers) const
{
    if (IsInside(aRect, rPoint, nTol))
        return const_cast<OOle2Obj*>(this);
    return QdrOle2Obj::CheckHit(rPoint, nTol, pVisibleLayers);
}

orv::Reference<beans::XPropertySet> OOle2Obj::getAwtComponent()
{
    return orv::Reference<beans::XPropertySet>(m_xReportComponent, orv::QUERY);
}

void OOle2Obj::NbcMove(const Size& rSize)
{
    QdrOle2Obj::NbcMove(rSize);
    if (!isListening())
        return;
    OObjectBase::EndListening(false);
    if (m_xReportComponent.is())
    {
        std::optional<UndoEnvironmentLockGuard> oLock;
        lockUndoOf(oLock, GetModel());
        m_xReportComponent->setPositionX(m_xReportComponent->getPositionX() + rSize.Width());
        m_xReportComponent->setPositionY(m_xReportComponent->getPositionY() + rSize.Height());
    }
    SetPropsFromRect(GetLogicRect());
    OObjectBase::StartListening();
}

void OOle2Obj::NbcResize(const Point& rRef, const Fraction& rXFact, const Fraction& rYFact)
{
    QdrOle2Obj::NbcResize(rRef, rXFact, rYFact);
    // Kept so that an object muted by its caller is still muted when the resize is done.
    const bool bWasListening = isListening();
    OObjectBase::EndListening(false);
    resizeComponent(*this, GetLogicRect());
    SetPropsFromRect(GetLogicRect());
    if (bWasListening)
        OObjectBase::StartListening();
}

void OOle2Obj::NbcSetLogicRect(const Rectangle& rRect)
{
    QdrOle2Obj::NbcSetLogicRect(rRect);
    const bool bWasListening = isListening();
    OObjectBase::EndListening(false);
    SetPropsFromRect(rRect);
    if (bWasListening)
        OObjectBase::StartListening();
}

// Copies the persist name, the embedded object and its class id to the component, from which
// createObject reads the first two when the object comes back. Components without a PersistName
// property are skipped.
void OOle2Obj::writeObjectToComponent()
{
    orv::Reference<beans::XPropertySet> xSet = propertiesWith(m_xReportComponent, u"PersistName");
    if (!xSet.is())
        return;
    std::optional<UndoEnvironmentLockGuard> oLock;
    lockUndoOf(oLock, GetModel());
    const bool bWasListening = isListening();
    // Muted so that the three writes below do not return as changes of the component.
    OObjectBase::EndListening(false);
    try
    {
        xSet->setPropertyValue(u"PersistName", orv::Any(GetPersistName()));
        xSet->setPropertyValue(u"EmbeddedObject", orv::Any(GetObjRef()));
        // Without an embedded object the component's class id is left untouched. With one, the
        // chart's id is passed on and any other class is written as an empty string.
        if (GetObjRef().is())
        {
            OUString aClassId;
            const orv::Sequence<sal_Int8> aId = GetObjRef()->getClassID();
            if (aId == comphelper::GetSequenceClassID(OUString(comphelper::CHART_CLASSID)))
                aClassId = comphelper::CHART_CLASSID;
            xSet->setPropertyValue(u"CLSID", orv::Any(aClassId));
        }
    }
    catch (const orv::Exception&)
    {
        // a component that refuses keeps naming no object; the object itself stays
        cppo::logDroppedException();
    }
    if (bWasListening)
        OObjectBase::StartListening();
}

// Attaches the object to the document's storage, makes a chart if there is nothing to attach, and
// finally tells the component. Without a model or its persist nothing happens at all.
void OOle2Obj::connectToDocument()
{
    comphelper::IEmbeddedHelper* pPersist = GetModel() ? GetModel()->GetPersist() : nullptr;
    if (!pPersist)
        return;
    // Comes before the test below, so that a chart is created only if the object still has neither
    // reference nor persist name after connecting.
    Connect();
    // a new chart: its object is made in the document's storage, the container names it
    if (!GetObjRef().is() && GetPersistName().isEmpty() &&
        propertiesWith(m_xReportComponent, u"PersistName").is())
    {
        try
        {
            // Filled in by CreateEmbeddedObject; the same name then becomes both the persist name
            // and the object's own name.
            OUString aName;
            orv::Reference<com::tav::quor::embed::XEmbeddedObject> xObj =
                pPersist->getEmbeddedObjectContainer().CreateEmbeddedObject(
                    comphelper::GetSequenceClassID(OUString(comphelper::CHART_CLASSID)), aName);
            if (xObj.is())
            {
                SetEmptyPresObj(false);
                NbcSetOutlinerParaObject(nullptr);
                SetObjRef(xObj);
                SetPersistName(aName);
                SetName(aName);
                // The same aspect, 1, is used for the visual area below, so the size is set for
                // the aspect that is shown.
                SetAspect(1);
                if (orv::Reference<com::tav::quor::embed::XVisualObject> xVisual(xObj, orv::QUERY);
                    xVisual.is())
                    xVisual->setVisualAreaSize(
                        1, com::tav::quor::awt::Size(GetLogicRect().GetWidth(),
                                                     GetLogicRect().GetHeight()));
                // Connects again, now that the object has a reference and a persist name; the
                // first call had neither to work with. The chart is initialised after that.
                Connect();
                if (auto* pModel = dynamic_cast<OReportModel*>(GetModel()))
                    initializeChart(orv::Reference<com::tav::quor::frame::XModel>(
                        pModel->getReportDefinition(), orv::QUERY));
            }
        }
        catch (const orv::Exception&)
        {
            // a storage that refuses the new object leaves the chart empty
            cppo::logDroppedException();
        }
    }
    // Also reached when no chart was made or its creation failed, so the component ends up with
    // whatever name and object are held now.
    writeObjectToComponent();
}

// Gives a chart its data source and arguments. An embedded object that is not a data receiver is
// left as it is.
void OOle2Obj::initializeChart(const orv::Reference<com::tav::quor::frame::XModel>& xModel)
{
    const orv::Reference<com::tav::quor::embed::XComponentSupplier> xSupplier(GetObjRef(),
                                                                              orv::QUERY);
    const orv::Reference<chart2::data::XDataReceiver> xReceiver(
        xSupplier.is() ? xSupplier->getComponent() : nullptr, orv::QUERY);
    if (!xReceiver.is())
        return;
    const orv::Reference<com::tav::quor::frame::XModel> xChart(xReceiver, orv::QUERY);
    // The controllers are held back while provider and arguments change, so views need not follow
    // each step.
    if (xChart.is())
        xChart->lockControllers();
    const orv::Reference<chart2::XChartDocument> xDocument(xReceiver, orv::QUERY);
    // A provider that the chart already has is kept. Otherwise the report definition, used as a
    // factory, makes one; if it cannot, the arguments below are still set.
    if (xDocument.is() && !xDocument->getDataProvider().is())
    {
        const orv::Reference<lang::XMultiServiceFactory> xFactory(xModel, orv::QUERY);
        const orv::Reference<chart2::data::XDatabaseDataProvider> xProvider(
            xFactory.is() ? xFactory->createInstance(u"com.tav.quor.chart2.data.DataProvider")
                          : nullptr,
            orv::QUERY);
        if (xProvider.is())
            xReceiver->attachDataProvider(xProvider);
    }
    auto direct = [](const char16_t* pName, const orv::Any& rValue)
    { return beans::PropertyValue(pName, -1, rValue, beans::PropertyState_DIRECT_VALUE); };
    // Asks for the whole data range with series taken from columns and with categories, and
    // without reading the first cell as a label.
    xReceiver->setArguments(
        {direct(u"CellRangeRepresentation", orv::Any(OUString(u"all"))),
         direct(u"HasCategories", orv::Any(true)), direct(u"FirstCellAsLabel", orv::Any(false)),
         direct(u"DataRowSource", orv::Any(chart2::ChartDataRowSource_COLUMNS))});
    if (xChart.is())
        xChart->unlockControllers();
}

// The component is not cleared here: it keeps the persist name and object written earlier, from
// which createObject can restore the drawing object.
void OOle2Obj::disconnectFromDocument()
{
    Disconnect();
}

orv::Reference<orv::XInterface> OOle2Obj::getOrvShape()
{
    return getReportComponent();
}

// Creates the component on first use, with the report definition as factory, and returns the same
// one from then on. Without a report model or a factory the result is null and a later call tries
// again.
orv::Reference<report::XReportComponent> OOle2Obj::getReportComponent()
{
    if (m_xReportComponent.is())
        return m_xReportComponent;
    auto* pModel = dynamic_cast<OReportModel*>(GetModel());
    if (!pModel)
        return {};
    orv::Reference<lang::XMultiServiceFactory> xFactory(pModel->getReportDefinition(), orv::QUERY);
    if (!xFactory.is())
        return {};
    std::optional<UndoEnvironmentLockGuard> oLock;
    lockUndoOf(oLock, pModel);
    m_xReportComponent.set(xFactory->createInstance(u"com.tav.quor.drawing.OLE2Shape"), orv::QUERY);
    if (!m_xReportComponent.is())
        return {};
    // The new component's shape is made to show this object before position and size are set.
    if (QvxShape* pShape = QvxShape::getImplementation(m_xReportComponent))
        pShape->SetQdrObject(this);
    const Rectangle& rRect = GetLogicRect();
    m_xReportComponent->setPosition(com::tav::quor::awt::Point(rRect.Left(), rRect.Top()));
    m_xReportComponent->setSize(com::tav::quor::awt::Size(rRect.GetWidth(), rRect.GetHeight()));
    writeObjectToComponent();
    // Listening starts last, so the writes that set up the component are not heard as changes to
    // it.
    OObjectBase::StartListening();
    return m_xReportComponent;
}

QdrObject* OOle2Obj::Clone() const
{
    auto* pCopy = new OOle2Obj(*this);
    // A chart that runs would get its own data provider here and be initialised for the
    // report; the objects of this office do not run, so the attempt ends at the state change.
    if (const auto& xObj = pCopy->GetObjRef(); xObj.is())
    {
        try
        {
            xObj->changeState(com::tav::quor::embed::EmbedStates::RUNNING);
        }
        catch (const orv::Exception&)
        {
            // the copy stays loaded, with its data
            cppo::logDroppedException();
        }
    }
    // The copy carries this component's settings (name, master and detail fields, print
    // options, format), but its own object and persist name.
    orv::Reference<beans::XPropertySet> xFrom(m_xReportComponent, orv::QUERY);
    // This is where the copy's component comes into being. If it cannot be made, or the source has
    // none, the copy is returned without the settings.
    orv::Reference<beans::XPropertySet> xTo(pCopy->getReportComponent(), orv::QUERY);
    if (xFrom.is() && xTo.is())
    {
        std::optional<UndoEnvironmentLockGuard> oLock;
        lockUndoOf(oLock, pCopy->GetModel());
        pCopy->OObjectBase::EndListening(false);
        comphelper::copyProperties(xFrom, xTo);
        // Must follow copyProperties, which also brings over the source's persist name and object;
        // this call puts the copy's own back. In the other order both components would name the
        // same embedded object.
        pCopy->writeObjectToComponent();
        pCopy->OObjectBase::StartListening();
    }
    return pCopy;
}

} // namespace rptui
