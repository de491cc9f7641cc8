// The drawing framework's objects as the module's component offers them by service name.
#pragma once

#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/orv/XInterface.hxx>
#include <orv/Sequence.hxx>
#include <rtl/ustring.hxx>

namespace cppo
{
struct ImplementationEntry;
}

namespace qd::framework
{
/** A new empty resource id; initialising it appends URLs. */
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> ResourceId_createInstance(
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>&);
rtl::OUString ResourceId_getImplementationName();
com::tav::quor::orv::Sequence<rtl::OUString> ResourceId_getSupportedServiceNames();

/** A new configuration without broadcaster, announcing nothing. */
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> Configuration_createInstance(
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>&);
rtl::OUString Configuration_getImplementationName();
com::tav::quor::orv::Sequence<rtl::OUString> Configuration_getSupportedServiceNames();

/** A new controller, to be initialised with its frame controller. */
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
ConfigurationController_createInstance(
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>&);
rtl::OUString ConfigurationController_getImplementationName();
com::tav::quor::orv::Sequence<rtl::OUString> ConfigurationController_getSupportedServiceNames();
/** A new module controller over the context's configuration. */
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> ModuleController_createInstance(
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& xContext);
/** A new tool bar factory, to be initialised with its frame controller. */
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> BasicToolBarFactory_createInstance(
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>&);
/** A new pane factory over the context, to be initialised with its frame controller. */
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> BasicPaneFactory_createInstance(
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& xContext);
/** A new provider of the presentation factory; its initialisation registers the factory. */
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
PresentationFactoryProvider_createInstance(
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>&);
/** A new view factory; the context is not used. */
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> BasicViewFactory_createInstance(
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>&);
/** The module's implementations as its component serves them, ending with an empty row; a
    program that links the module serves them from its own copy with the same table. */
const cppo::ImplementationEntry* GetImplementationEntries();
} // namespace qd::framework
