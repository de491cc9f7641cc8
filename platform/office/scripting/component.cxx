// Entry points of the scripting support library.

#include "scripting.hxx"

#include <office/componentlibrary.hxx>

namespace office::scripting
{
// Shared by the entries below and the unloading macro. InvocationFactory acquires it on
// construction and releases it on destruction, so a living factory counts as a use of the library.
cppo::ModuleCount g_aModuleCount;

namespace
{
// The macro is given no length, so the row of nulls marks the end; a new implementation must be
// added before it.
const cppo::ImplementationEntry g_aEntries[] = {
    {createInvocationFactory, invocationImplementationName, invocationServiceNames,
     cppo::createSingleComponentFactory, &g_aModuleCount, 0},
    {createCoreReflection, reflectionImplementationName, reflectionServiceNames,
     cppo::createSingleComponentFactory, &g_aModuleCount, 0},
    {createIntrospection, introspectionImplementationName, introspectionServiceNames,
     cppo::createSingleComponentFactory, &g_aModuleCount, 0},
    {createTypeManager, typeManagerImplementationName, typeManagerServiceNames,
     cppo::createSingleComponentFactory, &g_aModuleCount, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
} // namespace
} // namespace office::scripting

using namespace office::scripting;

// The type manager also serves as the context's singleton.
OFFICE_UNLOADABLE_COMPONENT_LIBRARY_WITH_SINGLETON(g_aEntries, TYPE_MANAGER_SINGLETON_KEY,
                                                   g_aModuleCount)
