// The mapping between a purpose environment and an ordinary one (either direction): its
// proxies forward every call into the environment of the real interface.
#pragma once

#include <orv/any.h>
#include <orv/environment.h>
#include <orv/mapping.h>
#include <typelib/typedescription.h>

namespace cppo::helper::purpenv
{
// Watches every call of a proxy, once before it runs (bPre) and once after; after a final
// release pThis is only an address, the proxy may be gone.
typedef void ProbeFun(bool bPre, void* pThis, void* pContext,
                      typelib_TypeDescriptionReference* pReturnTypeRef,
                      typelib_MethodParameter* pParams, sal_Int32 nParams,
                      const typelib_TypeDescription* pMemberType, void* pReturn, void* pArgs[],
                      orv_Any** ppException);

// Makes the mapping and registers it with compcore, which may hand back an equal one it
// already holds in *ppMapping.
SAL_DLLPUBLIC void createMapping(orv_Mapping** ppMapping, orv_Environment* pFrom,
                                 orv_Environment* pTo, ProbeFun* probe = nullptr,
                                 void* pContext = nullptr);
} // namespace cppo::helper::purpenv
