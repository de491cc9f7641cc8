// What the report components of a section share: the common record with the aggregated
// drawing shape, and the implementation of the component, control and container interfaces
// that the formatted field, fixed text, image control, shape and fixed line build on.
#pragma once

#include "componenthelpers.hxx"
#include "formatcondition.hxx"

#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/container/XChild.hxx>
#include <com/tav/quor/container/XContainer.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>
#include <com/tav/quor/lang/XTypeProvider.hxx>
#include <com/tav/quor/orv/XAggregation.hxx>
#include <com/tav/quor/report/XReportControlModel.hxx>
#include <com/tav/quor/util/XCloneable.hxx>
#include <orv/WeakReference.hxx>

#include <set>

namespace reportdesign
{
namespace drawing = com::tav::quor::drawing;
namespace util = com::tav::quor::util;

/** The fields every report component has, with the drawing shape it aggregates. */
struct OReportComponentProperties
{
    explicit OReportComponentProperties(const orv::Reference<orv::XComponentContext>& xContext);
    /** Detaches the shape from its delegator before any reference to it is released. */
    ~OReportComponentProperties();
    OReportComponentProperties(const OReportComponentProperties&) = delete;
    OReportComponentProperties& operator=(const OReportComponentProperties&) = delete;

    /** Aggregates xShape with pDelegator as its delegator; xShape is empty afterwards. Call
        with the component's reference count raised. */
    void setShape(orv::Reference<drawing::XShape>& xShape, orv::XInterface* pDelegator);
    /** The aggregated object's own XChild (asked past its delegator); empty without one. */
    orv::Reference<container::XChild> shapeChild() const;

    // Weak, so a component does not keep its parent alive; get() yields an empty reference once
    // the parent is gone.
    orv::WeakReference<container::XChild> xParent;
    orv::Reference<orv::XComponentContext> xContext;
    // Set by attachShape and used by cloneThroughFactory to make the copy.
    orv::Reference<lang::XMultiServiceFactory> xFactory;
    orv::Reference<drawing::XShape> xShape;
    // The aggregated object under its aggregation interface. Queries through it reach the object
    // itself, while a normal query on xShape goes to the delegator.
    orv::Reference<orv::XAggregation> xProxy;
    orv::Reference<beans::XPropertySet> xProperty;
    orv::Reference<lang::XTypeProvider> xTypeProvider;
    orv::Reference<lang::XOrvTunnel> xOrvTunnel;
    orv::Reference<lang::XServiceInfo> xServiceInfo;
    orv::Sequence<rtl::OUString> aMasterFields;
    orv::Sequence<rtl::OUString> aDetailFields;
    rtl::OUString sName;
    // The answer for place and size only while there is no shape. With a shape these four fields
    // are refreshed from it just before a change, so they may be out of date in between.
    sal_Int32 nHeight = 0;
    sal_Int32 nWidth = 0;
    sal_Int32 nPositionX = 0;
    sal_Int32 nPositionY = 0;
    sal_Int32 nBorderColor = 0;
    sal_Int16 nBorder = 2;
    bool bPrintRepeatedValues = true;
};

// Iface has to convert to report::XReportControlModel, because addComponentProperties hands it on
// as that type.
template <class Iface, class... Extra>
using ReportControlHelper =
    cppo::WeakComponentImplHelper<Iface, lang::XServiceInfo, report::XReportControlFormat,
                                  util::XCloneable, container::XChild, container::XIndexContainer,
                                  container::XContainer, Extra...>;

/** How a kind of component differs in the shared behaviour. */
struct ComponentTraits
{
    /** Controls tell listeners only of changes; shapes and lines of every set. */
    ChangeNotify eNotify;
    /** Whether setParent passes the parent on to the aggregated shape. */
    bool bParentToShape;
    /** Module resource id of the default name. */
    sal_uInt16 nNameId;
};

/** The shared part of every report component over its main interface Iface (and the
    further interfaces Extra of its kind). */
template <class Iface, class... Extra>
class OReportComponentBase : public cppo::BaseMutex,
                             public FormatAccess<ReportControlHelper<Iface, Extra...>>
{
    using Helper = FormatAccess<ReportControlHelper<Iface, Extra...>>;

public:
    // XReportComponent
    rtl::OUString getName() override { return get(u"Name", m_aComponent.sName); }
    void setName(const rtl::OUString& s) override { set(u"Name", m_aComponent.sName, s); }
    sal_Int32 getHeight() override { return getSize().Height; }
    // Reads the whole size, changes one side and goes through setSize, so checkSize and the shape
    // see a complete size. With 5000 x 800, setHeight(1000) ends in setSize(5000 x 1000), and
    // Width is set again to its old 5000.
    void setHeight(sal_Int32 n) override
    {
        awt::Size aSize = getSize();
        aSize.Height = n;
        setSize(aSize);
    }
    sal_Int32 getPositionX() override { return getPosition().X; }
    // Works like setHeight, by way of setPosition: the other coordinate is read and written back
    // unchanged.
    void setPositionX(sal_Int32 n) override
    {
        awt::Point aPoint = getPosition();
        aPoint.X = n;
        setPosition(aPoint);
    }
    sal_Int32 getPositionY() override { return getPosition().Y; }
    void setPositionY(sal_Int32 n) override
    {
        awt::Point aPoint = getPosition();
        aPoint.Y = n;
        setPosition(aPoint);
    }
    sal_Int32 getWidth() override { return getSize().Width; }
    void setWidth(sal_Int32 n) override
    {
        awt::Size aSize = getSize();
        aSize.Width = n;
        setSize(aSize);
    }
    sal_Int16 getControlBorder() override { return get(u"ControlBorder", m_aComponent.nBorder); }
    void setControlBorder(sal_Int16 n) override { set(u"ControlBorder", m_aComponent.nBorder, n); }
    sal_Int32 getControlBorderColor() override
    {
        return get(u"ControlBorderColor", m_aComponent.nBorderColor);
    }
    void setControlBorderColor(sal_Int32 n) override
    {
        set(u"ControlBorderColor", m_aComponent.nBorderColor, n);
    }
    bool getPrintRepeatedValues() override
    {
        return get(u"PrintRepeatedValues", m_aComponent.bPrintRepeatedValues);
    }
    void setPrintRepeatedValues(bool b) override
    {
        set(u"PrintRepeatedValues", m_aComponent.bPrintRepeatedValues, b);
    }
    orv::Sequence<rtl::OUString> getMasterFields() override
    {
        return get(u"MasterFields", m_aComponent.aMasterFields);
    }
    void setMasterFields(const orv::Sequence<rtl::OUString>& s) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        set(u"MasterFields", m_aComponent.aMasterFields, s);
    }
    orv::Sequence<rtl::OUString> getDetailFields() override
    {
        return get(u"DetailFields", m_aComponent.aDetailFields);
    }
    void setDetailFields(const orv::Sequence<rtl::OUString>& s) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        set(u"DetailFields", m_aComponent.aDetailFields, s);
    }
    orv::Reference<report::XSection> getSection() override
    {
        // getParent takes the same mutex again; osl::Mutex is recursive, so the nested lock by one
        // thread does not block.
        osl::MutexGuard aGuard(m_aMutex);
        // The search starts at what getParent answers, so a parent known to the shape counts here
        // as well.
        return findSection(getParent());
    }

    // XReportControlModel
    rtl::OUString getDataField() override { return get(u"DataField", m_sDataField); }
    void setDataField(const rtl::OUString& s) override { set(u"DataField", m_sDataField, s); }
    bool getPrintWhenGroupChange() override
    {
        return get(u"PrintWhenGroupChange", m_bPrintWhenGroupChange);
    }
    void setPrintWhenGroupChange(bool b) override
    {
        set(u"PrintWhenGroupChange", m_bPrintWhenGroupChange, b);
    }
    rtl::OUString getConditionalPrintExpression() override
    {
        return get(u"ConditionalPrintExpression", m_sConditionalPrintExpression);
    }
    void setConditionalPrintExpression(const rtl::OUString& s) override
    {
        set(u"ConditionalPrintExpression", m_sConditionalPrintExpression, s);
    }
    // Only makes the condition. It takes effect in this component once the caller puts it in with
    // insertByIndex or replaceByIndex.
    orv::Reference<report::XFormatCondition> makeFormatCondition() override
    {
        return new OFormatCondition(m_aComponent.xContext);
    }

    // XShape: the aggregated shape is the authority for place and size while there is one.
    rtl::OUString getShapeType() override
    {
        osl::MutexGuard aGuard(m_aMutex);
        return m_aComponent.xShape.is() ? m_aComponent.xShape->getShapeType() : rtl::OUString();
    }
    awt::Point getPosition() override
    {
        osl::MutexGuard aGuard(m_aMutex);
        if (m_aComponent.xShape.is())
            return m_aComponent.xShape->getPosition();
        return awt::Point(m_aComponent.nPositionX, m_aComponent.nPositionY);
    }
    void setPosition(const awt::Point& rPoint) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        if (m_aComponent.xShape.is())
        {
            // The shape can be moved without the component being told, so the stored position is
            // first brought up to the real one. With stored (0, 0), the shape at (100, 200) and a
            // move to (300, 200), PositionX is set from 100 to 300. PositionY stays at 200, and
            // whether listeners hear of that depends on eNotify.
            const awt::Point aOld = m_aComponent.xShape->getPosition();
            m_aComponent.nPositionX = aOld.X;
            m_aComponent.nPositionY = aOld.Y;
            // The shape moves before the properties are set, so a listener that calls getPosition
            // on the event already reads the new place.
            m_aComponent.xShape->setPosition(rPoint);
        }
        set(u"PositionX", m_aComponent.nPositionX, rPoint.X);
        set(u"PositionY", m_aComponent.nPositionY, rPoint.Y);
    }
    awt::Size getSize() override
    {
        osl::MutexGuard aGuard(m_aMutex);
        if (m_aComponent.xShape.is())
            return m_aComponent.xShape->getSize();
        return awt::Size(m_aComponent.nWidth, m_aComponent.nHeight);
    }
    void setSize(const awt::Size& rSize) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        // Has to stay ahead of the shape and the fields: a kind that refuses the size throws here,
        // and nothing has been changed or announced yet.
        checkSize(rSize);
        if (m_aComponent.xShape.is())
        {
            // As in setPosition, the shape's real size becomes the old value, so the events for
            // Width and Height start from what was on the page and not from a stale field.
            const awt::Size aOld = m_aComponent.xShape->getSize();
            m_aComponent.nWidth = aOld.Width;
            m_aComponent.nHeight = aOld.Height;
            m_aComponent.xShape->setSize(rSize);
        }
        set(u"Width", m_aComponent.nWidth, rSize.Width);
        set(u"Height", m_aComponent.nHeight, rSize.Height);
    }

    // XChild
    orv::Reference<orv::XInterface> getParent() override
    {
        osl::MutexGuard aGuard(m_aMutex);
        // A shape that is an XChild decides, even if its own parent is empty. The weak reference
        // answers only for a component without such a shape.
        if (orv::Reference<container::XChild> xChild = shapeChild(); xChild.is())
            return xChild->getParent();
        return orv::Reference<orv::XInterface>(m_aComponent.xParent.get(), orv::QUERY);
    }
    void setParent(const orv::Reference<orv::XInterface>& xParent) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        // A parent that does not offer XChild is stored as an empty reference, as is an empty one,
        // which is how the component is taken out of its parent.
        m_aComponent.xParent = orv::Reference<container::XChild>(xParent, orv::QUERY);
        if (!m_aTraits.bParentToShape)
            return;
        if (orv::Reference<container::XChild> xChild = shapeChild(); xChild.is())
            xChild->setParent(xParent);
    }

    // XIndexContainer, XContainer: the format conditions
    orv::Type getElementType() override { return m_aConditions.getElementType(); }
    // The component is the container of its own format conditions: the index and listener calls
    // here are passed on to m_aConditions unchanged.
    bool hasElements() override { return m_aConditions.hasElements(); }
    sal_Int32 getCount() override { return m_aConditions.getCount(); }
    orv::Any getByIndex(sal_Int32 nIndex) override { return m_aConditions.getByIndex(nIndex); }
    void insertByIndex(sal_Int32 nIndex, const orv::Any& rElement) override
    {
        m_aConditions.insertByIndex(nIndex, rElement);
    }
    void removeByIndex(sal_Int32 nIndex) override { m_aConditions.removeByIndex(nIndex); }
    void replaceByIndex(sal_Int32 nIndex, const orv::Any& rElement) override
    {
        m_aConditions.replaceByIndex(nIndex, rElement);
    }
    void addContainerListener(const orv::Reference<container::XContainerListener>& x) override
    {
        m_aConditions.addContainerListener(x);
    }
    void removeContainerListener(const orv::Reference<container::XContainerListener>& x) override
    {
        m_aConditions.removeContainerListener(x);
    }

    // Access by name goes to m_aProps, whose entries call the accessors above. A new property
    // therefore needs both an accessor and an entry in the table.
    RPT_FORWARD_PROPERTYSET(m_aProps)

    // The component's own interfaces first; what it lacks the aggregated shape answers, except
    // the property state and multi-value access, which would bypass the component's checks.
    orv::Any queryInterface(const orv::Type& rType) override
    {
        orv::Any aRet = Helper::queryInterface(rType);
        // A forbidden type ends here with the empty result, before the shape can be asked for it.
        if (aRet.hasValue() || FormatConditionList::isInterfaceForbidden(rType))
            return aRet;
        // Must be queryAggregation: queryInterface on the shape goes to its delegator, which is
        // this component, and would come back here without end.
        if (m_aComponent.xProxy.is())
            return m_aComponent.xProxy->queryAggregation(rType);
        return aRet;
    }
    // With the component as the shape's delegator, references to the shape's interfaces are
    // counted here too, so both share one lifetime.
    void acquire() noexcept override { Helper::acquire(); }
    void release() noexcept override { Helper::release(); }

    void dispose() override
    {
        // The property listeners are let go first, before the helper runs the disposal of the
        // component itself.
        m_aProps.dispose();
        Helper::dispose();
    }

protected:
    // aAbsent names the shared properties this kind does not have. cppo::BaseMutex is the first
    // base class, so m_aMutex exists by the time the helper, the table and the condition list are
    // built on it; keep that order.
    OReportComponentBase(const orv::Reference<orv::XComponentContext>& xContext,
                         const ComponentTraits& rTraits, std::set<rtl::OUString> aAbsent)
        : Helper(m_aMutex), m_aProps(m_aMutex, static_cast<Iface*>(this)), m_aComponent(xContext),
          m_aConditions(m_aMutex, static_cast<container::XIndexContainer*>(this)),
          m_aTraits(rTraits)
    {
        m_aProps.setAbsent(std::move(aAbsent));
        addComponentProperties();
        // Written straight into the field: a default name is no change to announce, and it needs
        // no check for absent properties.
        m_aComponent.sName = loadName(rTraits.nNameId);
    }

    /** The drawing model's construction: takes the shape over (xShape is empty afterwards). */
    void attachShape(const orv::Reference<lang::XMultiServiceFactory>& xFactory,
                     orv::Reference<drawing::XShape>& xShape)
    {
        m_aComponent.xFactory = xFactory;
        // During construction the count is still 0, and a temporary reference taken and released
        // inside setShape would destroy the component. The bare increment and decrement bring the
        // count back to where it was without triggering a release.
        osl_atomic_increment(&this->m_refCount);
        m_aComponent.setShape(xShape, static_cast<Iface*>(this));
        osl_atomic_decrement(&this->m_refCount);
    }

    /** A size the component refuses raises here, before anything changes. */
    virtual void checkSize(const awt::Size&) {}

    // These four overrides give FormatAccess the record, the lock, the table and the notification
    // rule of this component, so the format accessors behave like the ones above.
    OReportControlFormat& formatRecord() override { return m_aFormat; }
    osl::Mutex& formatMutex() override { return m_aMutex; }
    PropertyTable& formatProperties() override { return m_aProps; }
    ChangeNotify formatNotify() const override { return m_aTraits.eNotify; }

    // Makes a property a kind lacks fail in the typed accessors too, so getName and a lookup by
    // name agree that it is not there.
    void checkPresent(const char16_t* pName)
    {
        if (m_aProps.isAbsent(pName))
            throw beans::UnknownPropertyException();
    }
    // The member comes in by reference and is copied only under the lock, so the caller gets a
    // consistent value even while another thread sets it.
    template <class T> T get(const char16_t* pName, const T& rMember)
    {
        checkPresent(pName);
        osl::MutexGuard aGuard(m_aMutex);
        return rMember;
    }
    // T is deduced from the field and from the value, so both need exactly the same type: an
    // sal_Int32 for the sal_Int16 border does not compile. The presence check comes first, so an
    // absent property is neither stored nor announced.
    template <class T> void set(const char16_t* pName, T& rMember, const T& rValue)
    {
        checkPresent(pName);
        setBound(m_aMutex, m_aProps, pName, rMember, rValue, m_aTraits.eNotify);
    }

    /** The copy made by the stored factory, for the service and main interface of the kind. */
    orv::Reference<Iface> cloneThroughFactory(
        const rtl::OUString& rServiceName,
        const std::function<void(const orv::Reference<report::XReportComponent>&)>& rPrepare = {})
    {
        // The cast to Iface picks one of the several interface bases. The reference also keeps the
        // component alive while it is being copied.
        orv::Reference<report::XReportComponent> xSource(static_cast<Iface*>(this));
        // QUERY_THROW turns a copy that is missing or of the wrong kind into an exception, so
        // callers do not get an empty reference.
        orv::Reference<Iface> xClone(
            cloneComponent(xSource, m_aComponent.xFactory, rServiceName, rPrepare),
            orv::QUERY_THROW);
        return xClone;
    }

    PropertyTable m_aProps;
    OReportComponentProperties m_aComponent;
    OReportControlFormat m_aFormat;
    // Built with the component as its XIndexContainer, which is the container that the outside
    // world sees.
    FormatConditionList m_aConditions;
    rtl::OUString m_sDataField;
    rtl::OUString m_sConditionalPrintExpression;
    bool m_bPrintWhenGroupChange = false;
    // Fixed at construction; setParent and the notification of each set depend on it.
    ComponentTraits m_aTraits;

private:
    orv::Reference<container::XChild> shapeChild() { return m_aComponent.shapeChild(); }

    void addComponentProperties();
    static rtl::OUString loadName(sal_uInt16 nId);
};

/** The properties of a report component and control, bound to pComponent's accessors. */
void addReportComponentProperties(PropertyTable& rProps, report::XReportControlModel* pComponent);

template <class Iface, class... Extra>
void OReportComponentBase<Iface, Extra...>::addComponentProperties()
{
    // The entries keep a bare pointer to the component. That holds because the table is a member
    // of the component and ends with it.
    addReportComponentProperties(m_aProps, static_cast<Iface*>(this));
    addFormatProperties(m_aProps, static_cast<report::XReportControlFormat*>(this));
}

// A plain function between the template and the resource strings, so that code instantiating the
// template does not need the string header.
rtl::OUString loadComponentName(sal_uInt16 nId);

template <class Iface, class... Extra>
rtl::OUString OReportComponentBase<Iface, Extra...>::loadName(sal_uInt16 nId)
{
    return loadComponentName(nId);
}

} // namespace reportdesign
