/* Mappings: hand out the other environment's interface for an interface of this one. */
#ifndef ORV_MAPPING_H
#define ORV_MAPPING_H

#include <rtl/ustring.h>
#include <sal/types.h>
#include <typelib/typedescription.h>

#ifdef __cplusplus
extern "C"
{
#endif

    struct _orv_Environment;

    typedef struct _orv_Mapping
    {
        void(SAL_CALL* acquire)(struct _orv_Mapping* pMapping);
        void(SAL_CALL* release)(struct _orv_Mapping* pMapping);
        /* Releases and clears a non-null *ppOut first; maps null to null; otherwise answers the
           other side's interface holding a reference, or null. */
        void(SAL_CALL* mapInterface)(struct _orv_Mapping* pMapping, void** ppOut, void* pInterface,
                                     typelib_InterfaceTypeDescription* pInterfaceTypeDescr);
    } orv_Mapping;

    typedef void(SAL_CALL* orv_freeMappingFunc)(orv_Mapping* pMapping);

    /* Looks up the mapping between two environments (purpose may be null or empty). *ppMapping
       is released first when set. The pair "msci" <-> "orv" is built in; purpose environments
       are composed through their binary counterparts. */
    void SAL_CALL orv_getMapping(orv_Mapping** ppMapping, struct _orv_Environment* pFrom,
                                 struct _orv_Environment* pTo, rtl_uString* pAddPurpose);
    void SAL_CALL orv_getMappingByName(orv_Mapping** ppMapping, rtl_uString* pFrom,
                                       rtl_uString* pTo, rtl_uString* pAddPurpose);
    /* Registers a mapping; an equal mapping already registered for the same pair and purpose
       replaces *ppMapping (acquired; the given one is released). */
    void SAL_CALL orv_registerMapping(orv_Mapping** ppMapping, orv_freeMappingFunc freeMapping,
                                      struct _orv_Environment* pFrom, struct _orv_Environment* pTo,
                                      rtl_uString* pAddPurpose);
    /* Removes a registered mapping and calls its free function. */
    void SAL_CALL orv_revokeMapping(orv_Mapping* pMapping);

    /* Hook for purpose environments, exported by a purpose library lib<purpose>env.so. */
    typedef void(SAL_CALL* orv_ext_getMappingFunc)(orv_Mapping** ppMapping,
                                                   struct _orv_Environment* pFrom,
                                                   struct _orv_Environment* pTo);

#ifdef __cplusplus
}
#endif

#endif
