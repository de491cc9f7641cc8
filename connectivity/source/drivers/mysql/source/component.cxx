// The entry points of the MySQL driver's library.
#include <mysql/driver.hxx>

#include <office/componentlibrary.hxx>

namespace
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
using connectivity::mysql::ODriverDelegator;

rtl::OUString mysqlDriverImplementationName()
{
    return connectivity::mysql::MYSQL_DRIVER_IMPLEMENTATION_NAME;
}

orv::Reference<orv::XInterface>
createMysqlDriverInstance(const orv::Reference<lang::XMultiServiceFactory>& xFactory)
{
    return static_cast<connectivity::mysql::qdbc::XDriver*>(new ODriverDelegator(xFactory));
}
} // namespace

OFFICE_SERVICE_MANAGER_COMPONENT_LIBRARY(COMPONENT_ENVIRONMENT_MSCI, mysqlDriverImplementationName,
                                         ODriverDelegator::getSupportedServiceNames_Static,
                                         cppo::createSingleFactory, createMysqlDriverInstance)
