// The entry points of the JDBC bridge's library.
#include <jdbc/driver.hxx>

#include <office/componentlibrary.hxx>

namespace
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;

rtl::OUString jdbcDriverImplementationName()
{
    return connectivity::JDBC_DRIVER_IMPLEMENTATION_NAME;
}

orv::Reference<orv::XInterface>
createJdbcDriver(const orv::Reference<lang::XMultiServiceFactory>& xFactory)
{
    return static_cast<connectivity::qdbc::XDriver*>(new connectivity::java_sql_Driver(xFactory));
}
} // namespace

OFFICE_SERVICE_MANAGER_COMPONENT_LIBRARY(
    COMPONENT_ENVIRONMENT_MSCI, jdbcDriverImplementationName,
    connectivity::java_sql_Driver::getSupportedServiceNames_Static, cppo::createSingleFactory,
    createJdbcDriver)
