/* The C entry points of a component library, as the office host looks them up.

   A component library defines the first three (and, when it can tell whether it is still in
   use, the fourth) with these exact signatures. Including this header gives the definitions
   default visibility and C linkage, so a component built with hidden visibility exports them. */
#ifndef OFFICE_COMPONENTENTRY_H
#define OFFICE_COMPONENTENTRY_H

#include <sal/types.h>
#if __has_include(<osl/time.h>)
#include <osl/time.h>
#else
typedef struct TimeValue TimeValue;
#endif

#ifdef __cplusplus
extern "C"
{
#endif

    /* The environment the library's objects live in: stores a pointer to a static ASCII name
       ("msci" for C++ components) in *envTypeName; *env stays untouched (no environment object). */
    typedef void (*component_getImplementationEnvironmentFunc)(const char** envTypeName,
                                                               void** env);

    /* serviceManager is an XMultiServiceFactory*, registryKey the XRegistryKey* to write the
       "/<implementation>/ORV/SERVICES/<service>" keys below. Answers whether it succeeded. */
    typedef sal_Bool (*component_writeInfoFunc)(void* serviceManager, void* registryKey);

    /* The factory of implName as an acquired XInterface*, or null when the library has none. */
    typedef void* (*component_getFactoryFunc)(const char* implName, void* serviceManager,
                                              void* registryKey);

    /* Whether the library may be unloaded: no object of it has been in use since *time. */
    typedef sal_Bool (*component_canUnloadFunc)(TimeValue* time);

    SAL_DLLPUBLIC_EXPORT void component_getImplementationEnvironment(const char** envTypeName,
                                                                     void** env);
    SAL_DLLPUBLIC_EXPORT sal_Bool component_writeInfo(void* serviceManager, void* registryKey);
    SAL_DLLPUBLIC_EXPORT void* component_getFactory(const char* implName, void* serviceManager,
                                                    void* registryKey);
    SAL_DLLPUBLIC_EXPORT sal_Bool component_canUnload(TimeValue* time);

#ifdef __cplusplus
}
#endif

#define COMPONENT_GETENV "component_getImplementationEnvironment"
#define COMPONENT_WRITEINFO "component_writeInfo"
#define COMPONENT_GETFACTORY "component_getFactory"
#define COMPONENT_CANUNLOAD "component_canUnload"

/* The environment name of C++ components. */
#define COMPONENT_ENVIRONMENT_MSCI "msci"

#endif
