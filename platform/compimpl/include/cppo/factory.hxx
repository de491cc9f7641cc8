// Component factories and the entry tables component libraries register and create their
// implementations through.
#pragma once

#include <osl/time.h>

#include <cppo/detail/base.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XSingleComponentFactory.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>

namespace cppo
{

/** Counts the objects of a component library that are alive, so the library can tell whether it
    may be unloaded. */
class ModuleCount
{
public:
    ModuleCount() = default;
    ModuleCount(const ModuleCount&) = delete;
    ModuleCount& operator=(const ModuleCount&) = delete;

    void acquire() noexcept;
    void release() noexcept;
    sal_Int32 getCount() const noexcept;
    /** True only when nothing counts; pTime is the time the caller asks about and may be null. */
    bool canUnload(const TimeValue* pTime = nullptr) const noexcept;

private:
    sal_Int32 m_nCount = 0;
};

/** Makes an object with the old-style service manager. */
using ComponentInstantiation = orv::Reference<orv::XInterface> (*)(
    const orv::Reference<lang::XMultiServiceFactory>& rServiceManager);
/** Makes an object with a component context. */
using ComponentFactoryFunc =
    orv::Reference<orv::XInterface> (*)(const orv::Reference<orv::XComponentContext>& rContext);

/** A factory making a new object for every request; createInstanceWithArguments passes the
    arguments to XInitialization::initialize when the object offers it. The factory offers
    XServiceInfo and holds one count of pModuleCount (may be null) while it lives. */
orv::Reference<lang::XSingleServiceFactory> createSingleFactory(
    const orv::Reference<lang::XMultiServiceFactory>& rServiceManager,
    const rtl::OUString& rImplementationName, ComponentInstantiation pCreateFunction,
    const orv::Sequence<rtl::OUString>& rServiceNames, ModuleCount* pModuleCount = nullptr);

/** As createSingleFactory, but every request gets the same object while it lives. */
orv::Reference<lang::XSingleServiceFactory> createOneInstanceFactory(
    const orv::Reference<lang::XMultiServiceFactory>& rServiceManager,
    const rtl::OUString& rImplementationName, ComponentInstantiation pCreateFunction,
    const orv::Sequence<rtl::OUString>& rServiceNames, ModuleCount* pModuleCount = nullptr);

/** A component factory making a new object for every request. */
orv::Reference<lang::XSingleComponentFactory> createSingleComponentFactory(
    ComponentFactoryFunc pCreateFunction, const rtl::OUString& rImplementationName,
    const orv::Sequence<rtl::OUString>& rServiceNames, ModuleCount* pModuleCount = nullptr);

/** A component factory handing out the same object while it lives. */
orv::Reference<lang::XSingleComponentFactory> createOneInstanceComponentFactory(
    ComponentFactoryFunc pCreateFunction, const rtl::OUString& rImplementationName,
    const orv::Sequence<rtl::OUString>& rServiceNames, ModuleCount* pModuleCount = nullptr);

using ComponentFactoryMaker = orv::Reference<lang::XSingleComponentFactory> (*)(
    ComponentFactoryFunc pCreateFunction, const rtl::OUString& rImplementationName,
    const orv::Sequence<rtl::OUString>& rServiceNames, ModuleCount* pModuleCount);

/** One row of a component library's implementation table; the table ends with a row whose
    members are all null. */
struct ImplementationEntry
{
    ComponentFactoryFunc create;
    rtl::OUString (*getImplementationName)();
    orv::Sequence<rtl::OUString> (*getSupportedServiceNames)();
    ComponentFactoryMaker createFactory;
    ModuleCount* moduleCounter;
    sal_Int32 nFlags;
};

/** Writes "/<implementation>/ORV/SERVICES/<service>" under the registry key (an
    XRegistryKey*) for every row. False when the key is null or the registry refuses. */
bool component_writeInfoHelper(void* pServiceManager, void* pRegistryKey,
                               const ImplementationEntry* pEntries);

/** The factory of the row named pImplementationName, acquired, as an XInterface*; null when no
    row matches. */
void* component_getFactoryHelper(const char* pImplementationName, void* pServiceManager,
                                 void* pRegistryKey, const ImplementationEntry* pEntries);

/** As component_writeInfoHelper, and below every implementation's key the value
    "/DATA/SupportedComponents" (a list of ASCII strings) naming the configuration components a
    platform backend supplies. False when the key is null or the registry refuses. */
bool component_writeInfoWithComponentsHelper(void* pServiceManager, void* pRegistryKey,
                                             const ImplementationEntry* pEntries,
                                             const orv::Sequence<rtl::OUString>& rComponents);

/** Creates one key (a full path such as "/impl/ORV/SERVICES/service") under the registry key.
    True when it was created and also when no registry key is given; false when the registry
    refuses. */
bool component_writeKeyHelper(void* pRegistryKey, const char* pKeyPath);

/** Makes a factory of the older kind, over the service manager: createSingleFactory or
    createOneInstanceFactory. */
using ServiceManagerFactoryMaker = orv::Reference<lang::XSingleServiceFactory> (*)(
    const orv::Reference<lang::XMultiServiceFactory>& rServiceManager,
    const rtl::OUString& rImplementationName, ComponentInstantiation pCreateFunction,
    const orv::Sequence<rtl::OUString>& rServiceNames, ModuleCount* pModuleCount);

/** For a library of one implementation whose factory is of the older kind: writes its
    "/<implementation>/ORV/SERVICES/<service>" keys under the registry key (an XRegistryKey*).
    False when the key is null or the registry refuses. */
bool component_writeServicesHelper(void* pRegistryKey, const rtl::OUString& rImplementationName,
                                   const orv::Sequence<rtl::OUString>& rServiceNames);

/** For the same library: the factory pMaker makes over the service manager, acquired, as an
    XInterface*, when pImplementationName is the implementation's name and a service manager is
    given; else null. */
void* component_getServiceManagerFactoryHelper(const char* pImplementationName,
                                               void* pServiceManager,
                                               const rtl::OUString& rImplementationName,
                                               ServiceManagerFactoryMaker pMaker,
                                               ComponentInstantiation pCreateFunction,
                                               const orv::Sequence<rtl::OUString>& rServiceNames);

} // namespace cppo
