/* Environments: where objects of one representation live ("msci" C++ objects, "orv" binary
 * records, purpose environments "<type>:<purpose>", remote ones). */
#ifndef ORV_ENVIRONMENT_H
#define ORV_ENVIRONMENT_H

#include <stdarg.h>

#include <rtl/ustring.h>
#include <sal/types.h>
#include <typelib/typedescription.h>

#ifdef __cplusplus
extern "C"
{
#endif

    struct _orv_ExtEnvironment;

    typedef struct _orv_Environment
    {
        /* Reserved for an orv_Enterable (purpose environments store theirs here); read on every
           enter, leave, invoke and call out. */
        void* pReserved;
        rtl_uString* pTypeName;
        void* pContext;
        /* The extended environment: for the environments met here, the same record. */
        struct _orv_ExtEnvironment* pExtEnv;
        void(SAL_CALL* acquire)(struct _orv_Environment* pEnv);
        void(SAL_CALL* release)(struct _orv_Environment* pEnv);
        void(SAL_CALL* acquireWeak)(struct _orv_Environment* pEnv);
        void(SAL_CALL* releaseWeak)(struct _orv_Environment* pEnv);
        /* A strong reference from a weak one, or null when the environment is gone. */
        void(SAL_CALL* harden)(struct _orv_Environment** ppHardEnv, struct _orv_Environment* pEnv);
        void(SAL_CALL* dispose)(struct _orv_Environment* pEnv);
        /* Called when the environment is disposed; set by its creator, may be null. */
        void(SAL_CALL* environmentDisposing)(struct _orv_Environment* pEnv);
    } orv_Environment;

    typedef void(SAL_CALL* orv_freeProxyFunc)(struct _orv_ExtEnvironment* pEnv, void* pProxy);
    typedef void*(SAL_CALL* orv_memAlloc)(sal_Size nBytes);

    /* The object registry of an environment. All operations lock the registry themselves. */
    typedef struct _orv_ExtEnvironment
    {
        orv_Environment aBase;
        /* Registers an interface under (oid, type); the registry counts registrations but holds
           no reference. When an interface is already registered under (oid, type), that one is
           handed back acquired and the given reference is released. Each registration is undone
           by one revokeInterface. */
        void(SAL_CALL* registerInterface)(struct _orv_ExtEnvironment* pEnv, void** ppInterface,
                                          rtl_uString* pOId,
                                          typelib_InterfaceTypeDescription* pTypeDescr);
        /* Registers a proxy (no reference held: the proxy revokes itself on its last release);
           may hand back an already registered proxy in place of the given one, which is then
           freed with freeProxy. The registry calls freeProxy when it discards a proxy. */
        void(SAL_CALL* registerProxyInterface)(struct _orv_ExtEnvironment* pEnv, void** ppProxy,
                                               orv_freeProxyFunc freeProxy, rtl_uString* pOId,
                                               typelib_InterfaceTypeDescription* pTypeDescr);
        void(SAL_CALL* revokeInterface)(struct _orv_ExtEnvironment* pEnv, void* pInterface);
        /* The identifier of a registered interface, else the computed one. */
        void(SAL_CALL* getObjectIdentifier)(struct _orv_ExtEnvironment* pEnv, rtl_uString** ppOId,
                                            void* pInterface);
        /* The interface registered under (oid, type or a derived type), acquired, or null. */
        void(SAL_CALL* getRegisteredInterface)(struct _orv_ExtEnvironment* pEnv, void** ppInterface,
                                               rtl_uString* pOId,
                                               typelib_InterfaceTypeDescription* pTypeDescr);
        /* All registered interfaces (each acquired) in an array allocated with memAlloc. */
        void(SAL_CALL* getRegisteredInterfaces)(struct _orv_ExtEnvironment* pEnv,
                                                void*** pppInterfaces, sal_Int32* pnLen,
                                                orv_memAlloc memAlloc);
        void(SAL_CALL* computeObjectIdentifier)(struct _orv_ExtEnvironment* pEnv,
                                                rtl_uString** ppOId, void* pInterface);
        void(SAL_CALL* acquireInterface)(struct _orv_ExtEnvironment* pEnv, void* pInterface);
        void(SAL_CALL* releaseInterface)(struct _orv_ExtEnvironment* pEnv, void* pInterface);
    } orv_ExtEnvironment;

    /* The environment of (type name, context): the same pair gives the same live environment.
       *ppEnv is released first when set; null when no environment can be made. A purpose
       environment "<type>:<purpose>" is handed to lib<purpose>env.so's orv_initEnvironment, and
       so is any other type name but "msci" and "orv" (a remote protocol environment "vrp" with
       its remote_ContextRecord as context goes to libvrpenv.so); without the library there is
       no environment. Mappings between such an environment and a binary one come from the
       library's orv_ext_getMapping. */
    void SAL_CALL orv_getEnvironment(orv_Environment** ppEnv, rtl_uString* pEnvDcp, void* pContext);
    /* Whether the C++ interface pInterface stands for an object beyond this process's own
       environments (one behind a remote bridge, say): it is a proxy, and the binary environment
       knows its identifier only as proxies too. Answered from the registries alone: the object
       is not asked, so a remote one costs no call. */
    sal_Bool SAL_CALL orv_isForeignInterface(orv_Environment* pEnv, void* pInterface);
    /* Creates an environment that is not shared (for tests and remote bridges). */
    void SAL_CALL orv_createEnvironment(orv_Environment** ppEnv, rtl_uString* pEnvDcp,
                                        void* pContext);
    /* All live environments of a type name (null or empty: all), each acquired. */
    void SAL_CALL orv_getRegisteredEnvironments(orv_Environment*** pppEnvs, sal_Int32* pnLen,
                                                orv_memAlloc memAlloc, rtl_uString* pEnvDcp);

    typedef void(SAL_CALL* orv_EnvCallee)(va_list* pParam);
    /* Runs pCallee inside pEnv and waits for it: through the environment's enterable
       (callInto, or callOut when pEnv is the outer side of the current one), or directly. */
    void SAL_CALL_ELLIPSE orv_Environment_invoke(orv_Environment* pEnv, orv_EnvCallee pCallee, ...);
    void SAL_CALL orv_Environment_invoke_v(orv_Environment* pEnv, orv_EnvCallee pCallee,
                                           va_list* pParam);
    /* Enters and leaves an environment on this thread (through its enterable when set). */
    void SAL_CALL orv_Environment_enter(orv_Environment* pEnv);
    /* The environment this thread currently runs in (acquired), or null (the "msci" default). */
    void SAL_CALL orv_getCurrentEnvironment(orv_Environment** ppEnv);
    /* Answers whether pEnv may be used on this thread now; reason filled when not. */
    int SAL_CALL orv_Environment_isValid(orv_Environment* pEnv, rtl_uString** pReason);

    /* Hook a purpose library exports: initialises a freshly created environment. */
    typedef void(SAL_CALL* orv_initEnvironmentFunc)(orv_Environment* pEnv);

    /* Current context of the calling thread for an environment type name (the value is an
       XCurrentContext interface in that environment; null clears it). */
    sal_Bool SAL_CALL orv_getCurrentContext(void** ppCurrentContext, rtl_uString* pEnvDcp,
                                            void* pEnvContext);
    sal_Bool SAL_CALL orv_setCurrentContext(void* pCurrentContext, rtl_uString* pEnvDcp,
                                            void* pEnvContext);

#ifdef __cplusplus
}
#endif

#endif
