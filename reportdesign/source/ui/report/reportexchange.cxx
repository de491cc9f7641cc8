// The report objects' transferable and the copies it carries.
#include <report/reportexchange.hxx>

#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/beans/PropertyVetoException.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/WrappedTargetException.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <cppo/exception.hxx>

namespace rptui
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace lang = com::tav::quor::lang;
namespace report = com::tav::quor::report;
using rtl::OUString;

namespace
{
// The kinds a copy is made as, most specific first.
constexpr const char16_t* COMPONENT_SERVICES[] = {
    u"com.tav.quor.report.FixedText", u"com.tav.quor.report.FormattedField",
    u"com.tav.quor.report.ImageControl", u"com.tav.quor.report.FixedLine"};

// What a copy takes over besides its place and size; a property its kind lacks is left out.
// The orientation comes before the size, which a line checks against it.
constexpr const char16_t* COPIED_PROPERTIES[] = {u"Orientation",
                                                 u"Label",
                                                 u"DataField",
                                                 u"ControlBorder",
                                                 u"ControlBorderColor",
                                                 u"ControlBackground",
                                                 u"ControlBackgroundTransparent",
                                                 u"CharHeight",
                                                 u"CharWeight",
                                                 u"CharPosture",
                                                 u"CharColor",
                                                 u"ParaAdjust",
                                                 u"LineColor",
                                                 u"LineWidth",
                                                 u"LineStyle",
                                                 u"Name"};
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
    const orv::Reference<beans::XPropertySet> xFrom(x, orv::QUERY);
    const orv::Reference<beans::XPropertySet> xTo(xCopy, orv::QUERY);
    if (!xFrom.is() || !xTo.is())
        return {};
    for (const char16_t* pName : COPIED_PROPERTIES)
    {
        try
        {
            xTo->setPropertyValue(pName, xFrom->getPropertyValue(pName));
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
} // namespace rptui
