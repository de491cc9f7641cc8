// The application window's status bar cell controller and its registration.
#include <app/statusbarcontroller.hxx>

#include <app/dbu_reghelper.hxx>

namespace dared
{

namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

OStatusbarController::OStatusbarController(
    const orv::Reference<lang::XMultiServiceFactory>& xServiceFactory)
    : m_xServiceFactory(xServiceFactory)
{
}

OUString OStatusbarController::getImplementationName_Static()
{
    return u"com.tav.quor.qdb.ApplicationStatusbarController";
}

orv::Sequence<OUString> OStatusbarController::getSupportedServiceNames_Static()
{
    return {OUString(u"com.tav.quor.frame.StatusbarController")};
}

orv::Reference<orv::XInterface>
OStatusbarController::Create(const orv::Reference<lang::XMultiServiceFactory>& xServiceFactory)
{
    return static_cast<frame::XStatusbarController*>(new OStatusbarController(xServiceFactory));
}

void createRegistryInfo_OStatusbarController()
{
    static OMultiInstanceAutoRegistration<OStatusbarController> aAutoRegistration;
}

} // namespace dared
