// Helpers of the report components: the section above a component, copies through a factory, and
// value errors.
#include "componenthelpers.hxx"

#include "propertytable.hxx"
#include "strings.hxx"

#include <com/tav/quor/container/XChild.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>

#include <algorithm>
#include <vector>

namespace reportdesign
{
namespace container = com::tav::quor::container;

// Gives the report components their shared helpers. findSection() climbs from an object through
// its parents and returns the first one that answers as a section, or an empty reference when the
// chain ends. cloneComponent() creates an object through a factory, lets the caller prepare it and
// then copies the properties over, throwing when a needed interface is absent.
// throwInvalidValueError() passes a bad value on as a type range error.
orv::Reference<report::XSection> findSection(const orv::Reference<orv::XInterface>& xChild)
{
    orv::Reference<orv::XInterface> xCurrent = xChild;
    // a parent chain that loops back would never end: the walk stops at a repeated object
    std::vector<orv::XInterface*> aSeen;
    while (xCurrent.is())
    {
        // Tested before moving up, so a section passed in is returned itself, not the section or
        // report above it.
        orv::Reference<report::XSection> xSection(xCurrent, orv::QUERY);
        if (xSection.is())
            return xSection;
        orv::Reference<container::XChild> xAsChild(xCurrent, orv::QUERY);
        if (!xAsChild.is())
            break;
        aSeen.push_back(xCurrent.get());
        xCurrent = xAsChild->getParent();
        if (xCurrent.is())
        {
            orv::Reference<orv::XInterface> xId(xCurrent, orv::QUERY);
            if (std::find(aSeen.begin(), aSeen.end(), xId.get()) != aSeen.end())
                break;
        }
    }
    return {};
}

orv::Reference<report::XReportComponent>
cloneComponent(const orv::Reference<report::XReportComponent>& xSource,
               const orv::Reference<lang::XMultiServiceFactory>& xFactory,
               const rtl::OUString& rServiceName,
               const std::function<void(const orv::Reference<report::XReportComponent>&)>& rPrepare)
{
    // Checked first so that a missing factory gives an error naming the source component.
    if (!xFactory.is())
        throw orv::RuntimeException(u"no factory to copy the report component with",
                                    orv::Reference<orv::XInterface>(xSource, orv::QUERY));
    // QUERY_THROW also covers a factory that returns nothing: the clone is never empty below this
    // line.
    orv::Reference<report::XReportComponent> xClone(xFactory->createInstance(rServiceName),
                                                    orv::QUERY_THROW);
    // An empty function is allowed and skipped; calling it unchecked would throw
    // std::bad_function_call.
    if (rPrepare)
        rPrepare(xClone);
    copyProperties(orv::Reference<beans::XPropertySet>(xSource, orv::QUERY_THROW),
                   orv::Reference<beans::XPropertySet>(xClone, orv::QUERY_THROW));
    return xClone;
}

void throwInvalidValueError(const rtl::OUString& rTypeName,
                            const orv::Reference<orv::XInterface>& xContext,
                            sal_Int16 nArgumentPosition,
                            const orv::Reference<orv::XComponentContext>&)
{
    raiseTypeRangeError(rTypeName, xContext, nArgumentPosition);
}

} // namespace reportdesign
