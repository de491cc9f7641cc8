// The inspector's handlers that forward to the office's form component handler: the base and
// the report component handler.
#include <properties/reportcomponenthandler.hxx>

#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/inspection/InteractiveSelectionResult.hxx>
#include <com/tav/quor/inspection/LineDescriptor.hxx>
#include <com/tav/quor/lang/NullPointerException.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <cppo/exception.hxx>

namespace rptui
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace inspection = com::tav::quor::inspection;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

// Any office exception while making the delegate leaves m_xFormComponentHandler null, and so does
// a service that is no property handler, as the query then yields nothing. The object is complete
// in either case, and the methods below allow for the missing delegate.
OForwardingHandler::OForwardingHandler(const orv::Reference<orv::XComponentContext>& xContext,
                                       const OUString& rDelegateService)
    : cppo::WeakComponentImplHelper<inspection::XPropertyHandler, lang::XServiceInfo>(m_aMutex),
      m_xContext(xContext)
{
    try
    {
        if (m_xContext.is() && m_xContext->getServiceManager().is())
            m_xFormComponentHandler.set(m_xContext->getServiceManager()->createInstanceWithContext(
                                            rDelegateService, m_xContext),
                                        orv::QUERY);
    }
    catch (const orv::Exception&)
    {
        // The handler exists without a delegate and offers nothing.
        cppo::logDroppedException();
    }
}

// Runs as part of the component's dispose(). The delegate was obtained by the constructor, so it
// is disposed along with this handler. Clearing the reference afterwards makes later calls about a
// property fail in delegate() instead of reaching a disposed object.
void OForwardingHandler::disposing()
{
    const orv::Reference<lang::XComponent> xComponent(m_xFormComponentHandler, orv::QUERY);
    if (xComponent.is())
        xComponent->dispose();
    m_xFormComponentHandler.clear();
}

// Calls about one property, such as reading, writing, converting or describing it, go through here
// and throw, because without a delegate no property is known. The listener calls,
// actuatingPropertyChanged and suspend test the reference themselves and pass quietly. The result
// refers to the member itself, which disposing() empties.
const orv::Reference<inspection::XPropertyHandler>&
OForwardingHandler::delegate(const OUString& rName) const
{
    if (!m_xFormComponentHandler.is())
        throw beans::UnknownPropertyException(rName, nullptr);
    return m_xFormComponentHandler;
}

orv::Any OForwardingHandler::getPropertyValue(const OUString& rName)
{
    return delegate(rName)->getPropertyValue(rName);
}

void OForwardingHandler::setPropertyValue(const OUString& rName, const orv::Any& rValue)
{
    delegate(rName)->setPropertyValue(rName, rValue);
}

beans::PropertyState OForwardingHandler::getPropertyState(const OUString& rName)
{
    return delegate(rName)->getPropertyState(rName);
}

inspection::LineDescriptor OForwardingHandler::describePropertyLine(const OUString& rName)
{
    return delegate(rName)->describePropertyLine(rName);
}

orv::Any OForwardingHandler::convertToPropertyValue(const OUString& rName,
                                                    const orv::Any& rControlValue)
{
    return delegate(rName)->convertToPropertyValue(rName, rControlValue);
}

orv::Any OForwardingHandler::convertToControlValue(const OUString& rName, const orv::Any& rValue,
                                                   const orv::Type& rControlType)
{
    return delegate(rName)->convertToControlValue(rName, rValue, rControlType);
}

// Without a delegate the listener is not kept, as there is nothing that could report a change to
// it.
void OForwardingHandler::addPropertyChangeListener(
    const orv::Reference<beans::XPropertyChangeListener>& x)
{
    if (m_xFormComponentHandler.is())
        m_xFormComponentHandler->addPropertyChangeListener(x);
}

void OForwardingHandler::removePropertyChangeListener(
    const orv::Reference<beans::XPropertyChangeListener>& x)
{
    if (m_xFormComponentHandler.is())
        m_xFormComponentHandler->removePropertyChangeListener(x);
}

// The delegate's list less the names that metadata.cxx holds back. Without a delegate the vector
// stays empty, and so does the sequence.
orv::Sequence<beans::Property> OForwardingHandler::getSupportedProperties()
{
    std::vector<beans::Property> aProperties;
    m_aPropertyInfo.collectOfferedFormProperties(aProperties, m_xFormComponentHandler);
    return orv::Sequence<beans::Property>(aProperties.data(),
                                          static_cast<sal_Int32>(aProperties.size()));
}

orv::Sequence<OUString> OForwardingHandler::getActuatingProperties()
{
    return m_xFormComponentHandler.is() ? m_xFormComponentHandler->getActuatingProperties()
                                        : orv::Sequence<OUString>();
}

// The report's records are asked before the delegate, so this answers for the report's own
// properties even without one.
bool OForwardingHandler::isComposable(const OUString& rName)
{
    return m_aPropertyInfo.isComposableProperty(rName, m_xFormComponentHandler);
}

sal_Int32 OForwardingHandler::onInteractivePropertySelection(
    const OUString& rName, bool bPrimary, orv::Any& rData,
    const orv::Reference<inspection::XObjectInspectorUI>& xUI)
{
    return delegate(rName)->onInteractivePropertySelection(rName, bPrimary, rData, xUI);
}

void OForwardingHandler::actuatingPropertyChanged(
    const OUString& rName, const orv::Any& rNew, const orv::Any& rOld,
    const orv::Reference<inspection::XObjectInspectorUI>& xUI, bool bFirstTimeInit)
{
    if (m_xFormComponentHandler.is())
        m_xFormComponentHandler->actuatingPropertyChanged(rName, rNew, rOld, xUI, bFirstTimeInit);
}

// Without a delegate there is nobody to object, so the answer is true.
bool OForwardingHandler::suspend(bool bSuspend)
{
    return m_xFormComponentHandler.is() ? m_xFormComponentHandler->suspend(bSuspend) : true;
}

// The report component handler

ReportComponentHandler::ReportComponentHandler(
    const orv::Reference<orv::XComponentContext>& xContext)
    : OForwardingHandler(xContext, u"com.tav.quor.form.inspection.FormComponentPropertyHandler")
{
}

OUString ReportComponentHandler::getImplementationName_Static()
{
    return u"com.tav.quor.comp.report.ReportComponentHandler";
}

orv::Sequence<OUString> ReportComponentHandler::getSupportedServiceNames_static()
{
    return {u"com.tav.quor.report.inspection.ReportComponentHandler"};
}

// The class reaches XInterface through several bases, so the cast picks the one of OWeakObject; a
// direct conversion would be ambiguous. The returned reference is what holds the new object.
orv::Reference<orv::XInterface>
ReportComponentHandler::create(const orv::Reference<orv::XComponentContext>& x)
{
    return static_cast<cppo::OWeakObject*>(new ReportComponentHandler(x));
}

bool ReportComponentHandler::supportsService(const OUString& rName)
{
    return rName == getSupportedServiceNames_static()[0];
}

// Takes the container's entries by name. A null object or one that is no name container ends as
// NullPointerException, as does any other office exception raised inside the try block.
void ReportComponentHandler::inspect(const orv::Reference<orv::XInterface>& xObject)
{
    try
    {
        const orv::Reference<container::XNameAccess> xContainer(xObject, orv::QUERY_THROW);
        if (xContainer->hasByName(u"FormComponent"))
            m_xFormComponent.set(xContainer->getByName(u"FormComponent"), orv::QUERY);
        // The row set is handed over before the delegate inspects the component, and only if the
        // delegate can be queried for a property set; otherwise the entry is passed over.
        const orv::Reference<beans::XPropertySet> xDelegate(m_xFormComponentHandler, orv::QUERY);
        if (xContainer->hasByName(u"RowSet") && xDelegate.is())
            xDelegate->setPropertyValue(u"RowSet", xContainer->getByName(u"RowSet"));
    }
    catch (const orv::Exception&)
    {
        throw lang::NullPointerException();
    }
    // Stands outside the try block, so an exception from the delegate's own inspect reaches the
    // caller unchanged and is not turned into NullPointerException.
    if (m_xFormComponent.is() && m_xFormComponentHandler.is())
        m_xFormComponentHandler->inspect(m_xFormComponent);
}

} // namespace rptui
