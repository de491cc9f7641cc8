// The component entry points of the Adabas driver library.

#include <adabas/AdabasDriver.hxx>

#include <office/componentlibrary.hxx>

namespace
{

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
using connectivity::adabas::ODriver;

// Returning a Reference takes the new driver's first count, so the caller owns it.
orv::Reference<orv::XInterface>
createAdabasDriver(const orv::Reference<lang::XMultiServiceFactory>& xFactory)
{
    // ODriver is also an XEventListener, so the cast names the base through which the object
    // becomes an XInterface.
    return static_cast<connectivity::qdbc::XDriver*>(new ODriver(xFactory));
}

} // namespace

OFFICE_SERVICE_MANAGER_COMPONENT_LIBRARY(COMPONENT_ENVIRONMENT_MSCI,
                                         ODriver::getImplementationName_Static,
                                         ODriver::getSupportedServiceNames_Static,
                                         cppo::createSingleFactory, createAdabasDriver)
