// The shape control: a drawing shape of a section that is none of the report's own controls.
#include "shape.hxx"

#include "strings.hxx"

#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/chart2/XChartDocument.hxx>
#include <com/tav/quor/chart2/data/XDatabaseDataProvider.hxx>
#include <com/tav/quor/embed/XComponentSupplier.hxx>
#include <com/tav/quor/report/XReportDefinition.hxx>
#include <com/tav/quor/report/XSection.hxx>
#include <com/tav/quor/embed/XEmbeddedObject.hxx>
#include <com/tav/quor/frame/XModel.hxx>
#include <cppo/propshlp.hxx>
#include <cppo/supportsservice.hxx>
#include <rptobject.hxx>
#include <shapekit/unoshape.hxx>

#include <memory>

#include <vector>

namespace reportdesign
{
using rtl::OUString;
namespace embed = com::tav::quor::embed;
namespace frame = com::tav::quor::frame;
namespace chart2 = com::tav::quor::chart2;

namespace
{
// Presents a report component and the drawing shape it wraps as one property set. Names in the
// component's own table go to getters and setters that read and write through to the shape, with a
// member field that remembers the value and answers alone while no shape is attached. Other names
// the shape knows are passed on to it directly. Calls by name depend on classify, which in turn
// depends on the merged property list having been built, so it builds that list first. Cloning
// takes the other way round: it copies the drawing object and gets the new component from the
// copy.
constexpr ComponentTraits SHAPE{ChangeNotify::Always, false, RID_STR_SHAPE};
// The shape's properties are numbered upwards from here in the merged list: the first one taken
// gets 10000, the next 10001. This keeps them apart from the table's own handles only while those
// stay below this value.
constexpr sal_Int32 FIRST_AGGREGATE_HANDLE = 10000;

std::set<OUString> shapeAbsent()
{
    return {u"DataField", u"ControlBackground", u"ControlBackgroundTransparent"};
}
} // namespace

// Every name registered here counts as Own in classify and so hides a drawing shape property of
// the same name, which is then reached only through these lambdas. A new property that the shape
// also has must therefore forward to it, as the others do. The lambdas capture this, so the table
// must not outlive the object. Model is given an empty setter, as it is only there to be read.
OShape::OShape(const orv::Reference<orv::XComponentContext>& xContext)
    : OReportComponentBase(xContext, SHAPE, shapeAbsent())
{
    // clang-format off
    m_aProps.add<sal_Int32>(u"ZOrder", [this] { return getZOrder(); }, [this](sal_Int32 n) { setZOrder(n); });
    m_aProps.add<drawing::HomogenMatrix3>(u"Transformation", [this] { return getTransformation(); }, [this](drawing::HomogenMatrix3 m) { setTransformation(m); });
    m_aProps.add<OUString>(u"CustomShapeEngine", [this] { return getCustomShapeEngine(); }, [this](OUString s) { setCustomShapeEngine(s); });
    m_aProps.add<OUString>(u"CustomShapeData", [this] { return getCustomShapeData(); }, [this](OUString s) { setCustomShapeData(s); });
    m_aProps.add<orv::Sequence<beans::PropertyValue>>(u"CustomShapeGeometry", [this] { return getCustomShapeGeometry(); }, [this](orv::Sequence<beans::PropertyValue> s) { setCustomShapeGeometry(s); });
    // the drawing shape's fill and line, which its graphic style carries
    m_aProps.add<sal_Int32>(u"FillColor", [this] { return getForwarded(u"FillColor", m_nFillColor); }, [this](sal_Int32 n) { setForwarded(u"FillColor", m_nFillColor, n); });
    m_aProps.add<sal_Int32>(u"LineColor", [this] { return getForwarded(u"LineColor", m_nLineColor); }, [this](sal_Int32 n) { setForwarded(u"LineColor", m_nLineColor, n); });
    m_aProps.add<sal_Int32>(u"LineWidth", [this] { return getForwarded(u"LineWidth", m_nLineWidth); }, [this](sal_Int32 n) { setForwarded(u"LineWidth", m_nLineWidth, n); });
    m_aProps.add<drawing::LineStyle>(u"LineStyle", [this] { return getForwarded(u"LineStyle", m_eLineStyle); }, [this](drawing::LineStyle e) { setForwarded(u"LineStyle", m_eLineStyle, e); });
    // clang-format on
    // an embedded chart's document, running it; empty for every other shape
    m_aProps.add(
        u"Model", orv::typeOf<orv::Reference<frame::XModel>>(),
        [this] { return orv::Any(getEmbeddedModel()); }, PropertyTable::Setter());
}

// Goes from the shape's property to the embedded object, to its component, to a chart document.
// Each query gives an empty reference when the interface is not there, and the following step
// tests for that, so a shape that is no chart falls through to an empty result.
orv::Reference<frame::XModel> OShape::getEmbeddedModel()
{
    // Declared outside the block so that the mutex is held only while the property is read. The
    // calls below go into the chart, its data provider and the section, and run without it.
    orv::Reference<embed::XEmbeddedObject> xObj;
    {
        osl::MutexGuard aGuard(m_aMutex);
        const orv::Reference<beans::XPropertySetInfo> xInfo =
            m_aComponent.xProperty.is() ? m_aComponent.xProperty->getPropertySetInfo() : nullptr;
        // Asking a property set for a name it does not have raises an exception, so the name is
        // checked first; an ordinary shape has no such property.
        if (xInfo.is() && xInfo->hasPropertyByName(u"EmbeddedObject"))
            m_aComponent.xProperty->getPropertyValue(u"EmbeddedObject") >>= xObj;
    }
    const orv::Reference<embed::XComponentSupplier> xSupplier(xObj, orv::QUERY);
    const orv::Reference<chart2::XChartDocument> xChart(
        xSupplier.is() ? xSupplier->getComponent() : nullptr, orv::QUERY);
    // A chart read from a file has the report's settings but no connection yet: the report's.
    const orv::Reference<chart2::data::XDatabaseDataProvider> xProvider(
        xChart.is() ? xChart->getDataProvider() : nullptr, orv::QUERY);
    const orv::Reference<report::XSection> xSection = xProvider.is() ? getSection() : nullptr;
    const orv::Reference<report::XReportDefinition> xReport =
        xSection.is() ? xSection->getReportDefinition() : nullptr;
    // A provider that has a connection keeps it, so reading Model does not replace one that is
    // already in use.
    if (xReport.is() && !xProvider->getActiveConnection().is())
        xProvider->setActiveConnection(xReport->getActiveConnection());
    return xChart;
}

OShape::OShape(const orv::Reference<orv::XComponentContext>& xContext,
               const orv::Reference<lang::XMultiServiceFactory>& xFactory,
               orv::Reference<drawing::XShape>& xShape, const OUString& rServiceName)
    : OShape(xContext)
{
    m_sServiceName = rServiceName;
    // This has to come before attachShape, which leaves xShape empty. A shape without a property
    // set leaves m_nZOrder at 0.
    if (orv::Reference<beans::XPropertySet> xSet(xShape, orv::QUERY); xSet.is())
        xSet->getPropertyValue(u"ZOrder") >>= m_nZOrder;
    attachShape(xFactory, xShape);
}

orv::Reference<orv::XInterface>
OShape::create(const orv::Reference<orv::XComponentContext>& xContext)
{
    return static_cast<report::XShape*>(new OShape(xContext));
}

OUString OShape::getImplementationName_Static()
{
    return u"com.tav.quor.comp.report.Shape";
}

orv::Sequence<OUString> OShape::getSupportedServiceNames_Static()
{
    return {u"com.tav.quor.report.Shape"};
}

// The drawing shape holds the value; the field keeps the last one read or set.
template <class T> T OShape::getForwarded(const char16_t* pName, T& rField)
{
    osl::MutexGuard aGuard(m_aMutex);
    // With no shape attached the field is the answer: FillColor reads as 0x729fcf until a value is
    // set or a shape is there to ask. A value of an unsuitable type leaves the field as it was.
    if (m_aComponent.xProperty.is())
        m_aComponent.xProperty->getPropertyValue(pName) >>= rField;
    return rField;
}

template <class T> void OShape::setForwarded(const char16_t* pName, T& rField, const T& rValue)
{
    // The shape is written before the field. If it refuses the value with an exception, set is not
    // reached and the field still holds the previous value.
    if (m_aComponent.xProperty.is())
        m_aComponent.xProperty->setPropertyValue(pName, orv::Any(rValue));
    set(pName, rField, rValue);
}

// This getter and the four below ask the shape at each call, so a change made on the shape itself,
// such as by moving it in the drawing, shows at the next read.
sal_Int32 OShape::getZOrder()
{
    return getForwarded(u"ZOrder", m_nZOrder);
}
void OShape::setZOrder(sal_Int32 n)
{
    osl::MutexGuard aGuard(m_aMutex);
    setForwarded(u"ZOrder", m_nZOrder, n);
}
drawing::HomogenMatrix3 OShape::getTransformation()
{
    return getForwarded(u"Transformation", m_aTransformation);
}
void OShape::setTransformation(const drawing::HomogenMatrix3& r)
{
    setForwarded(u"Transformation", m_aTransformation, r);
}
OUString OShape::getCustomShapeEngine()
{
    return getForwarded(u"CustomShapeEngine", m_sCustomShapeEngine);
}
void OShape::setCustomShapeEngine(const OUString& s)
{
    setForwarded(u"CustomShapeEngine", m_sCustomShapeEngine, s);
}
OUString OShape::getCustomShapeData()
{
    return getForwarded(u"CustomShapeData", m_sCustomShapeData);
}
void OShape::setCustomShapeData(const OUString& s)
{
    setForwarded(u"CustomShapeData", m_sCustomShapeData, s);
}
orv::Sequence<beans::PropertyValue> OShape::getCustomShapeGeometry()
{
    return getForwarded(u"CustomShapeGeometry", m_aCustomShapeGeometry);
}
void OShape::setCustomShapeGeometry(const orv::Sequence<beans::PropertyValue>& s)
{
    setForwarded(u"CustomShapeGeometry", m_aCustomShapeGeometry, s);
}

// Only embedded objects and custom shapes yield a copy. A component with no drawing object, or
// with one of another kind, gives an empty reference, as does an exception on the way, so callers
// must test the result.
orv::Reference<util::XCloneable> OShape::createClone()
{
    // Failures give no copy rather than an error: the copy is the drawing object's.
    orv::Reference<report::XReportComponent> xClone;
    try
    {
        QvxShape* pShape = QvxShape::getImplementation(static_cast<report::XShape*>(this));
        if (!pShape || !pShape->GetQdrObject())
            return {};
        // The cloned drawing object belongs to this pointer and is deleted when the try block
        // ends. Whatever the new component needs from it has to be taken over before then.
        std::unique_ptr<QdrObject> pObject(pShape->GetQdrObject()->Clone());
        if (auto* pEmbedded = dynamic_cast<rptui::OOle2Obj*>(pObject.get()))
        {
            // The reference taken here is what carries the component out of the block once the
            // cloned object is gone.
            xClone = pEmbedded->getReportComponent();
            // The copy's drawing object is made again when the clone joins a section; until
            // then its embedded object keeps its data outside the document's container.
            pEmbedded->disconnectFromDocument();
        }
        else if (auto* pCustom = dynamic_cast<rptui::OCustomShape*>(pObject.get()))
        {
            xClone.set(pCustom->getOrvShape(), orv::QUERY);
            // The copy's shape keeps what the drawing object does not carry here: the shape's
            // values, which this component holds.
            if (xClone.is())
                copyProperties(orv::Reference<beans::XPropertySet>(
                                   static_cast<report::XShape*>(this), orv::QUERY),
                               orv::Reference<beans::XPropertySet>(xClone, orv::QUERY));
            // Like a component the factory makes, the copy has no object until a section
            // takes it; it keeps the copied object's place and size.
            rptui::keepGeometryOfObject(xClone, pObject.get());
        }
    }
    catch (const orv::Exception&)
    {
        // See above: no copy.
        xClone.clear();
    }
    return orv::Reference<util::XCloneable>(xClone, orv::QUERY);
}

OShape::PropertyOwner OShape::classify(const OUString& rName)
{
    // Called for its side effect: it fills m_aAggregateNames. Without it, a first access by name
    // would find that set empty and treat the shape's properties as unknown.
    getPropertySetInfo();
    if (m_aProps.has(rName))
        return PropertyOwner::Own;
    // The two sources do not overlap, because the merge leaves out names the table has. FillColor,
    // for one, is Own even when the shape offers it too.
    if (m_aAggregateNames.count(rName))
        return PropertyOwner::Aggregate;
    return PropertyOwner::Unknown;
}

orv::Reference<beans::XPropertySetInfo> OShape::getPropertySetInfo()
{
    // The list is built at the first call and the same object is handed out afterwards, together
    // with the names gathered for classify.
    if (m_xMergedInfo.is())
        return m_xMergedInfo;
    std::vector<beans::Property> aProps;
    for (const beans::Property& rProp : m_aProps.getPropertySetInfo()->getProperties())
        aProps.push_back(rProp);
    if (m_aComponent.xProperty.is())
    {
        sal_Int32 nHandle = FIRST_AGGREGATE_HANDLE;
        for (beans::Property aProp : m_aComponent.xProperty->getPropertySetInfo()->getProperties())
        {
            // A name may appear only once in the merged list, and the component's own entry is the
            // one that stays.
            if (m_aProps.has(aProp.Name))
                continue;
            // The shape numbers its properties without regard to the table, so its handles are
            // replaced. Names left out above use up no number: if the second of three is skipped,
            // the others get 10000 and 10001. aProp is a copy, so the shape's own information is
            // untouched.
            aProp.Handle = nHandle++;
            m_aAggregateNames.insert(aProp.Name);
            aProps.push_back(aProp);
        }
    }
    cppo::OPropertyArrayHelper aArray(aProps.data(), static_cast<sal_Int32>(aProps.size()));
    m_xMergedInfo = cppo::OPropertySetHelper::createPropertySetInfo(aArray);
    return m_xMergedInfo;
}

void OShape::setPropertyValue(const OUString& rName, const orv::Any& rValue)
{
    switch (classify(rName))
    {
    case PropertyOwner::Own:
        // For a forwarded name the path is table, registered setter, setForwarded, and from there
        // both the shape and the field.
        m_aProps.setPropertyValue(rName, rValue);
        break;
    case PropertyOwner::Aggregate:
        // Names become Aggregate only from an attached shape, and this call relies on that shape
        // still being attached.
        m_aComponent.xProperty->setPropertyValue(rName, rValue);
        break;
    // No exception is raised here, so a caller gets no sign that the value was not stored.
    case PropertyOwner::Unknown:
        break;
    }
}

orv::Any OShape::getPropertyValue(const OUString& rName)
{
    switch (classify(rName))
    {
    case PropertyOwner::Own:
        return m_aProps.getPropertyValue(rName);
    case PropertyOwner::Aggregate:
        return m_aComponent.xProperty->getPropertyValue(rName);
    case PropertyOwner::Unknown:
        break;
    }
    // Extracting from a void value fails and leaves the caller's variable unchanged, so callers
    // should start it with a sensible default.
    return orv::Any();
}

// The empty name means every property, the component's and the drawing shape's.
template <class L>
void OShape::routeListener(const OUString& rName, const orv::Reference<L>& x,
                           void (beans::XPropertySet::*pShapeMethod)(const OUString&,
                                                                     const orv::Reference<L>&),
                           void (PropertyTable::*pOwnMethod)(const OUString&,
                                                             const orv::Reference<L>&))
{
    // The empty name is kept away from classify; Unknown is only a filler for it, and the two
    // conditions below test for the empty name themselves.
    const PropertyOwner eOwner = rName.isEmpty() ? PropertyOwner::Unknown : classify(rName);
    // The check for a shape is needed for the empty name, which gets here even when none is
    // attached. A listener for LineWidth goes to the table alone, one for an Aggregate name to the
    // shape alone, and one for an unknown name is dropped silently.
    if ((rName.isEmpty() || eOwner == PropertyOwner::Aggregate) && m_aComponent.xProperty.is())
        (m_aComponent.xProperty.get()->*pShapeMethod)(rName, x);
    if (rName.isEmpty() || eOwner == PropertyOwner::Own)
        (m_aProps.*pOwnMethod)(rName, x);
}

// Adding and removing share routeListener, so a listener is removed from the same place it was
// added to. The pair of methods passed in must always be the same operation for the shape and for
// the table.
void OShape::addPropertyChangeListener(const OUString& rName,
                                       const orv::Reference<beans::XPropertyChangeListener>& x)
{
    routeListener(rName, x, &beans::XPropertySet::addPropertyChangeListener,
                  &PropertyTable::addPropertyChangeListener);
}

void OShape::removePropertyChangeListener(const OUString& rName,
                                          const orv::Reference<beans::XPropertyChangeListener>& x)
{
    routeListener(rName, x, &beans::XPropertySet::removePropertyChangeListener,
                  &PropertyTable::removePropertyChangeListener);
}

void OShape::addVetoableChangeListener(const OUString& rName,
                                       const orv::Reference<beans::XVetoableChangeListener>& x)
{
    routeListener(rName, x, &beans::XPropertySet::addVetoableChangeListener,
                  &PropertyTable::addVetoableChangeListener);
}

void OShape::removeVetoableChangeListener(const OUString& rName,
                                          const orv::Reference<beans::XVetoableChangeListener>& x)
{
    routeListener(rName, x, &beans::XPropertySet::removeVetoableChangeListener,
                  &PropertyTable::removeVetoableChangeListener);
}

OUString OShape::getImplementationName()
{
    return getImplementationName_Static();
}

bool OShape::supportsService(const OUString& rName)
{
    // An object made for a given drawing service also answers to that name. The test for an empty
    // m_sServiceName is for objects from the first constructor, which sets none: an empty rName
    // would otherwise match.
    return (!m_sServiceName.isEmpty() && rName == m_sServiceName) ||
           cppo::supportsService(this, rName);
}

orv::Sequence<OUString> OShape::getSupportedServiceNames()
{
    return getSupportedServiceNames_Static();
}

} // namespace reportdesign
