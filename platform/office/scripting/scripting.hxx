// The services of the office's scripting support library: invocation, core reflection,
// introspection and the type description manager.
#pragma once

#include <cppo/factory.hxx>
#include <orv/Reference.hxx>
#include <orv/Sequence.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>

namespace office::scripting
{
namespace orv = com::tav::quor::orv;

extern cppo::ModuleCount g_aModuleCount;

rtl::OUString invocationImplementationName();
orv::Sequence<rtl::OUString> invocationServiceNames();
orv::Reference<orv::XInterface>
createInvocationFactory(const orv::Reference<orv::XComponentContext>& xContext);

rtl::OUString reflectionImplementationName();
orv::Sequence<rtl::OUString> reflectionServiceNames();
orv::Reference<orv::XInterface>
createCoreReflection(const orv::Reference<orv::XComponentContext>& xContext);

rtl::OUString introspectionImplementationName();
orv::Sequence<rtl::OUString> introspectionServiceNames();
orv::Reference<orv::XInterface>
createIntrospection(const orv::Reference<orv::XComponentContext>& xContext);

rtl::OUString typeManagerImplementationName();
orv::Sequence<rtl::OUString> typeManagerServiceNames();
orv::Reference<orv::XInterface>
createTypeManager(const orv::Reference<orv::XComponentContext>& xContext);

// The key that makes the type manager the singleton "theTypeDescriptionManager" of the context.
constexpr char TYPE_MANAGER_SINGLETON_KEY[] =
    "/com.tav.quor.comp.office.TypeDescriptionManager/ORV/SINGLETONS/"
    "com.tav.quor.reflection.theTypeDescriptionManager";

} // namespace office::scripting
