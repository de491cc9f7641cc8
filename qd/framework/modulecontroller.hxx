// Loads the framework's resource factories on demand and starts its start-up services, both
// named in the office's configuration.
#pragma once

#include <com/tav/quor/drawing/framework/XModuleController.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>
#include <orv/WeakReference.hxx>

#include <map>

namespace qd::framework
{
namespace dfw = com::tav::quor::drawing::framework;

class ModuleController final
    : private cppo::BaseMutex,
      public cppo::WeakComponentImplHelper<dfw::XModuleController,
                                           com::tav::quor::lang::XInitialization>
{
public:
    /** Reads which factory service serves which resource URL. */
    explicit ModuleController(
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& xContext);

    /** Creates the factory for the URL unless it lives; unknown URLs are ignored. */
    void requestResource(const rtl::OUString& rsResourceURL) override;
    /** The first argument is the frame controller; then the start-up services are created. */
    void
    initialize(const com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>& aArguments) override;

    static rtl::OUString getImplementationName_static();
    static com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames_static();

private:
    com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext> mxContext;
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> mxController;
    std::map<rtl::OUString, rtl::OUString> maResourceToFactoryMap;
    std::map<rtl::OUString, com::tav::quor::orv::WeakReferenceHelper> maLoadedFactories;

    void LoadFactories();
    void InstantiateStartupServices();
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
    CreateWithController(const rtl::OUString& rsServiceName);
};
} // namespace qd::framework
