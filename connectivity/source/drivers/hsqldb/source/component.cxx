// The entry points of the embedded HSQLDB driver's library.
#include <hsqldb/driver.hxx>

#include <office/componentlibrary.hxx>

namespace
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
using connectivity::hsqldb::ODriverDelegator;

// Registers the embedded HSQLDB driver with the office's service manager, handing over its
// implementation name, its service names and a function that makes a new driver on each call.
rtl::OUString hsqldbDriverImplementationName()
{
    return connectivity::hsqldb::HSQLDB_DRIVER_IMPLEMENTATION_NAME;
}

orv::Reference<orv::XInterface>
createHsqldbDriverInstance(const orv::Reference<lang::XMultiServiceFactory>& xFactory)
{
    // The cast names the one base through which the new object is turned into an XInterface.
    return static_cast<connectivity::hsqldb::qdbc::XDriver*>(new ODriverDelegator(xFactory));
}
} // namespace

OFFICE_SERVICE_MANAGER_COMPONENT_LIBRARY(COMPONENT_ENVIRONMENT_MSCI, hsqldbDriverImplementationName,
                                         ODriverDelegator::getSupportedServiceNames_Static,
                                         cppo::createSingleFactory, createHsqldbDriverInstance)
