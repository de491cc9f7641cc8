// A status bar cell of the application window: the platform's status bar controller under the
// module's own implementation name.

#pragma once

#include <misc/moduledbu.hxx>
#include <misc/serviceinfobase.hxx>

#include <uitools/barcontrollers.hxx>

namespace dared
{

class OStatusbarController : public OServiceInfoBase<qvt::StatusbarController, OStatusbarController>
{
public:
    explicit OStatusbarController(
        const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xServiceFactory);

    static rtl::OUString getImplementationName_Static();
    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();
    static orv::Reference<orv::XInterface>
    Create(const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xServiceFactory);

private:
    orv::Reference<com::tav::quor::lang::XMultiServiceFactory> m_xServiceFactory;
};

/** Enters the status bar controller in the module's registry (once per process). */
void createRegistryInfo_OStatusbarController();

} // namespace dared
