// The transferables of report objects and of groups, and the copies they carry.
#include <report/reportexchange.hxx>

#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/PropertyVetoException.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/container/XIndexContainer.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/WrappedTargetException.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/report/XFormatCondition.hxx>
#include <com/tav/quor/report/XFunction.hxx>
#include <com/tav/quor/report/XFunctions.hxx>
#include <com/tav/quor/report/XFunctionsSupplier.hxx>
#include <com/tav/quor/report/XReportControlModel.hxx>
#include <com/tav/quor/report/XShape.hxx>
#include <com/tav/quor/drawing/XShapes.hxx>
#include <comphelper/property.hxx>
#include <cppo/exception.hxx>

#include <algorithm>

namespace rptui
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
namespace report = com::tav::quor::report;
namespace drawing = com::tav::quor::drawing;
using rtl::OUString;

namespace
{
// The kinds a copy is made as, most specific first.
constexpr const char16_t* COMPONENT_SERVICES[] = {
    u"com.tav.quor.report.FixedText", u"com.tav.quor.report.FormattedField",
    u"com.tav.quor.report.ImageControl", u"com.tav.quor.report.FixedLine"};
constexpr const char16_t* SHAPE_SERVICE = u"com.tav.quor.report.Shape";
constexpr const char16_t* OLE_SHAPE = u"com.tav.quor.drawing.OLE2Shape";

// Set last and at once (a line refuses to be thinner than its minimum at any step); the
// orientation first, as a line checks its size against it.
constexpr const char16_t* GEOMETRY_PROPERTIES[] = {u"PositionX", u"PositionY", u"Width",
                                                   u"Height",    u"Position",  u"Size"};
constexpr const char16_t* FIRST_PROPERTY = u"Orientation";

bool isGeometry(const OUString& rName)
{
    return std::any_of(std::begin(GEOMETRY_PROPERTIES), std::end(GEOMETRY_PROPERTIES),
                       [&](const char16_t* p) { return rName == p; });
}

void copyProperty(const orv::Reference<beans::XPropertySet>& xFrom,
                  const orv::Reference<beans::XPropertySet>& xTo, const OUString& rName)
{
    try
    {
        xTo->setPropertyValue(rName, xFrom->getPropertyValue(rName));
    }
    catch (const beans::UnknownPropertyException&)
    {
        // A property this kind of component does not have.
        cppo::logDroppedException();
    }
    catch (const beans::PropertyVetoException&)
    {
        // A value the copy refuses keeps the copy's default.
        cppo::logDroppedException();
    }
    catch (const lang::IllegalArgumentException&)
    {
        // A void value (a default the original never set) keeps the copy's default.
        cppo::logDroppedException();
    }
}

/** Every writable property of the original that the copy has, whatever the kind: a list of
    names would lose what it forgets (fonts, number formats, print flags). */
void copyAllProperties(const orv::Reference<beans::XPropertySet>& xFrom,
                       const orv::Reference<beans::XPropertySet>& xTo)
{
    const orv::Reference<beans::XPropertySetInfo> xToInfo = xTo->getPropertySetInfo();
    if (xToInfo->hasPropertyByName(FIRST_PROPERTY))
        copyProperty(xFrom, xTo, FIRST_PROPERTY);
    for (const beans::Property& r : xFrom->getPropertySetInfo()->getProperties())
        if (!(r.Attributes & beans::PropertyAttribute::READONLY) && r.Name != FIRST_PROPERTY &&
            !isGeometry(r.Name) && xToInfo->hasPropertyByName(r.Name))
            copyProperty(xFrom, xTo, r.Name);
}

void copyFormatConditions(const orv::Reference<report::XReportComponent>& x,
                          const orv::Reference<report::XReportComponent>& xCopy)
{
    const orv::Reference<container::XIndexAccess> xFrom(x, orv::QUERY);
    const orv::Reference<container::XIndexContainer> xTo(xCopy, orv::QUERY);
    const orv::Reference<report::XReportControlModel> xModel(xCopy, orv::QUERY);
    if (!xFrom.is() || !xTo.is() || !xModel.is())
        return;
    for (sal_Int32 i = 0; i < xFrom->getCount(); ++i)
    {
        const orv::Reference<beans::XPropertySet> xCondition(xFrom->getByIndex(i), orv::QUERY);
        const orv::Reference<report::XFormatCondition> xNew = xModel->makeFormatCondition();
        if (!xCondition.is() || !xNew.is())
            continue;
        copyAllProperties(xCondition, orv::Reference<beans::XPropertySet>(xNew, orv::QUERY_THROW));
        xTo->insertByIndex(xTo->getCount(), orv::Any(xNew));
    }
}
} // namespace

void OReportExchange::AddSupportedFormats()
{
    AddFormat(REPORT_OBJECTS_FORMAT);
}

bool OReportExchange::GetData(sal_uInt32 nFormat)
{
    // The copies are objects of this process; a reader outside it gets no bytes.
    return nFormat == REPORT_OBJECTS_FORMAT && SetBytes({});
}

OReportExchange::Copies OReportExchange::readReportObjects(const TransferableDataHelper& rReader)
{
    if (!offersReportObjects(rReader))
        return {};
    auto* pOurs = dynamic_cast<OReportExchange*>(
        TransferableHelper::GetImplementation(rReader.GetTransferable()));
    return pOurs ? pOurs->m_aCopies : Copies();
}

orv::Reference<report::XReportComponent>
copyComponent(const orv::Reference<report::XReportComponent>& x,
              const orv::Reference<lang::XMultiServiceFactory>& xFactory)
{
    const orv::Reference<lang::XServiceInfo> xInfo(x, orv::QUERY);
    if (!xInfo.is() || !xFactory.is())
        return {};
    orv::Reference<report::XReportComponent> xCopy;
    for (const char16_t* pService : COMPONENT_SERVICES)
        if (!xCopy.is() && xInfo->supportsService(pService))
            xCopy.set(xFactory->createInstance(pService), orv::QUERY);
    // A custom shape; an embedded object (a chart) has its data in the document's storage,
    // which a copy made here would not have.
    if (const orv::Reference<report::XShape> xShape(x, orv::QUERY);
        !xCopy.is() && xShape.is() && xShape->getShapeType() != OLE_SHAPE)
        xCopy.set(xFactory->createInstance(SHAPE_SERVICE), orv::QUERY);
    const orv::Reference<beans::XPropertySet> xFrom(x, orv::QUERY);
    const orv::Reference<beans::XPropertySet> xTo(xCopy, orv::QUERY);
    if (!xFrom.is() || !xTo.is())
        return {};
    copyAllProperties(xFrom, xTo);
    copyFormatConditions(x, xCopy);
    try
    {
        // One size: a line refuses to be thinner than its minimum at any step.
        xCopy->setSize(x->getSize());
        xCopy->setPosition(x->getPosition());
    }
    catch (const beans::PropertyVetoException&)
    {
        // The copy keeps its own size.
        cppo::logDroppedException();
    }
    return xCopy;
}

void OGroupExchange::AddSupportedFormats()
{
    if (m_aGroupRow.getLength())
        AddFormat(GROUP_FORMAT);
}

bool OGroupExchange::GetData(sal_uInt32 nFormat)
{
    // The groups are objects of this process; a reader outside it gets no bytes.
    return nFormat == GROUP_FORMAT && m_aGroupRow.getLength() && SetBytes({});
}

void OGroupExchange::ObjectReleased()
{
    m_aGroupRow = GroupRow();
    ClearFormats();
}

OGroupExchange::GroupRow OGroupExchange::readGroups(const TransferableDataHelper& rReader)
{
    if (!offersGroups(rReader))
        return {};
    auto* pOurs = dynamic_cast<OGroupExchange*>(
        TransferableHelper::GetImplementation(rReader.GetTransferable()));
    return pOurs ? pOurs->m_aGroupRow : GroupRow();
}

namespace
{
void copySection(const orv::Reference<report::XSection>& xFrom,
                 const orv::Reference<report::XSection>& xTo,
                 const orv::Reference<lang::XMultiServiceFactory>& xFactory)
{
    comphelper::copyProperties(xFrom, xTo);
    const orv::Reference<drawing::XShapes> xFromShapes(xFrom, orv::QUERY_THROW);
    const orv::Reference<drawing::XShapes> xToShapes(xTo, orv::QUERY_THROW);
    for (sal_Int32 i = 0; i < xFromShapes->getCount(); ++i)
        if (const orv::Reference<report::XReportComponent> xCopy = copyComponent(
                orv::Reference<report::XReportComponent>(xFromShapes->getByIndex(i), orv::QUERY),
                xFactory);
            xCopy.is())
            xToShapes->add(xCopy);
}
} // namespace

orv::Reference<report::XGroup> copyGroup(const orv::Reference<report::XGroup>& x,
                                         const orv::Reference<report::XGroups>& xGroups,
                                         const orv::Reference<lang::XMultiServiceFactory>& xFactory)
{
    if (!x.is() || !xGroups.is())
        return {};
    const orv::Reference<report::XGroup> xCopy = xGroups->createGroup();
    // The settings, the header and footer switches among them.
    comphelper::copyProperties(x, xCopy);
    if (x->getHeaderOn() && xCopy->getHeaderOn())
        copySection(x->getHeader(), xCopy->getHeader(), xFactory);
    if (x->getFooterOn() && xCopy->getFooterOn())
        copySection(x->getFooter(), xCopy->getFooter(), xFactory);
    // The group's functions too: its controls name them, and a report run looks a name up in
    // the control's own group first.
    const orv::Reference<report::XFunctionsSupplier> xFrom(x, orv::QUERY);
    const orv::Reference<report::XFunctionsSupplier> xTo(xCopy, orv::QUERY);
    if (xFrom.is() && xTo.is())
    {
        const orv::Reference<report::XFunctions> xFunctions = xFrom->getFunctions();
        const orv::Reference<report::XFunctions> xCopies = xTo->getFunctions();
        for (sal_Int32 i = 0; i < xFunctions->getCount(); ++i)
        {
            const orv::Reference<report::XFunction> xFunction = xCopies->createFunction();
            comphelper::copyProperties(
                orv::Reference<beans::XPropertySet>(xFunctions->getByIndex(i), orv::QUERY),
                xFunction);
            xCopies->insertByIndex(xCopies->getCount(), orv::Any(xFunction));
        }
    }
    return xCopy;
}
} // namespace rptui
