// The properties every report component of a section shares, with the aggregated drawing shape.
#include "reportcomponent.hxx"

#include "strings.hxx"

namespace reportdesign
{
using rtl::OUString;

OReportComponentProperties::OReportComponentProperties(
    const orv::Reference<orv::XComponentContext>& xComponentContext)
    : xContext(xComponentContext)
{
}

OReportComponentProperties::~OReportComponentProperties()
{
    if (xProxy.is())
    {
        // A shape that somebody else still holds outlives this record; without the reset it would
        // go on forwarding to a component that is gone.
        xProxy->setDelegator(orv::Reference<orv::XInterface>());
        xProxy.clear();
    }
}

void OReportComponentProperties::setShape(orv::Reference<drawing::XShape>& xNewShape,
                                          orv::XInterface* pDelegator)
{
    // An object without XAggregation leaves xProxy empty, and with it xShape and xProperty.
    xProxy = orv::Reference<orv::XAggregation>(xNewShape, orv::QUERY);
    if (xProxy.is())
    {
        xProxy->queryAggregation(orv::typeOf<drawing::XShape>()) >>= xShape;
        xProxy->queryAggregation(orv::typeOf<beans::XPropertySet>()) >>= xProperty;
    }
    // Dropped before the delegator is set, because from then on a release on the shape counts
    // against the delegator.
    xNewShape.clear();
    if (xShape.is())
    {
        // These queries come before setDelegator so that the shape answers them itself; afterwards
        // the component would.
        xTypeProvider = orv::Reference<lang::XTypeProvider>(xShape, orv::QUERY);
        xOrvTunnel = orv::Reference<lang::XOrvTunnel>(xShape, orv::QUERY);
        xServiceInfo = orv::Reference<lang::XServiceInfo>(xShape, orv::QUERY);
    }
    if (xProxy.is())
        xProxy->setDelegator(orv::Reference<orv::XInterface>(pDelegator));
}

void addReportComponentProperties(PropertyTable& rProps, report::XReportControlModel* p)
{
    using Strings = orv::Sequence<OUString>;
// Height, for example, becomes the entry u"Height" over getHeight and setHeight, so a set by name
// passes the same checks as a direct call.
#define RPT_COMPONENT_PROPERTY(T, Name)                                                            \
    rProps.add<T>(                                                                                 \
        u"" #Name, [p] { return p->get##Name(); }, [p](T v) { p->set##Name(v); })
    RPT_COMPONENT_PROPERTY(OUString, Name);
    RPT_COMPONENT_PROPERTY(sal_Int32, Height);
    RPT_COMPONENT_PROPERTY(sal_Int32, PositionX);
    RPT_COMPONENT_PROPERTY(sal_Int32, PositionY);
    RPT_COMPONENT_PROPERTY(sal_Int32, Width);
    RPT_COMPONENT_PROPERTY(sal_Int16, ControlBorder);
    RPT_COMPONENT_PROPERTY(sal_Int32, ControlBorderColor);
    RPT_COMPONENT_PROPERTY(bool, PrintRepeatedValues);
    RPT_COMPONENT_PROPERTY(Strings, MasterFields);
    RPT_COMPONENT_PROPERTY(Strings, DetailFields);
    // There is no setter, since the section follows from the parent.
    rProps.add(u"Section", orv::typeOf<orv::Reference<report::XSection>>(),
               [p] { return orv::Any(p->getSection()); }, {});
    RPT_COMPONENT_PROPERTY(OUString, DataField);
    RPT_COMPONENT_PROPERTY(bool, PrintWhenGroupChange);
    RPT_COMPONENT_PROPERTY(OUString, ConditionalPrintExpression);
#undef RPT_COMPONENT_PROPERTY
}

OUString loadComponentName(sal_uInt16 nId)
{
    return LoadReportString(nId);
}

orv::Reference<container::XChild> OReportComponentProperties::shapeChild() const
{
    if (!xProxy.is())
        return {};
    // An ordinary query would be answered by the component, which is an XChild too, and its
    // getParent would then call itself without end.
    orv::Reference<container::XChild> xChild;
    xProxy->queryAggregation(orv::typeOf<container::XChild>()) >>= xChild;
    return xChild;
}

} // namespace reportdesign
