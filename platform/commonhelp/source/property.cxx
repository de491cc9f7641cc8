// Copies the properties two property sets share by name.
#include <comphelper/property.hxx>

#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <cppo/exception.hxx>

namespace comphelper
{
namespace orv = ::com::tav::quor::orv;
namespace beans = ::com::tav::quor::beans;

// Carries values from one property set to another for the names both know, leaving out those that
// are read-only in the destination. It does nothing if either set or its info is missing.
// Properties are copied one by one in the source's order, so a failure leaves the earlier copies
// in place.
void copyProperties(const orv::Reference<beans::XPropertySet>& xSource,
                    const orv::Reference<beans::XPropertySet>& xDest)
{
    if (!xSource.is() || !xDest.is())
        return;
    const orv::Reference<beans::XPropertySetInfo> xSourceInfo = xSource->getPropertySetInfo();
    const orv::Reference<beans::XPropertySetInfo> xDestInfo = xDest->getPropertySetInfo();
    if (!xSourceInfo.is() || !xDestInfo.is())
        return;
    for (const beans::Property& rProperty : xSourceInfo->getProperties())
    {
        if (!xDestInfo->hasPropertyByName(rProperty.Name))
            continue;
        // The destination's own attributes decide; a property that is read-only in the source is
        // still copied.
        const beans::Property aDest = xDestInfo->getPropertyByName(rProperty.Name);
        if (aDest.Attributes & beans::PropertyAttribute::READONLY)
            continue;
        // The try sits inside the loop, so one refused value is logged and the remaining
        // properties still get their turn.
        try
        {
            xDest->setPropertyValue(rProperty.Name, xSource->getPropertyValue(rProperty.Name));
        }
        catch (const orv::Exception&)
        {
            // a value of a type or range the destination does not take stays behind
            cppo::logDroppedException();
        }
    }
}

} // namespace comphelper
