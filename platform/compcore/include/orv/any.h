/* The C any value: a type and a value. Values of at most pointer size are kept in
 * pReserved (pData then points there); larger ones live on the heap. */
#ifndef ORV_ANY_H
#define ORV_ANY_H

#include <orv/data.h>

#ifdef __cplusplus
extern "C"
{
#endif

    typedef struct _orv_Any
    {
        typelib_TypeDescriptionReference* pType;
        void* pData;
        void* pReserved;
    } orv_Any;

    /* Constructs an any holding a copy of *pSource (a void any when pTD is null or VOID).
       A source of type any is unwrapped: the new any holds the inner value. */
    void SAL_CALL orv_any_construct(orv_Any* pDest, void* pSource, typelib_TypeDescription* pTD,
                                    orv_AcquireFunc acquire);
    void SAL_CALL orv_type_any_construct(orv_Any* pDest, void* pSource,
                                         typelib_TypeDescriptionReference* pType,
                                         orv_AcquireFunc acquire);
    /* As construct, mapping the interfaces inside the value (pMapping may be null: plain copy
       of binary values). */
    void SAL_CALL orv_any_constructAndConvert(orv_Any* pDest, void* pSource,
                                              typelib_TypeDescription* pTD,
                                              struct _orv_Mapping* pMapping);
    void SAL_CALL orv_type_any_constructAndConvert(orv_Any* pDest, void* pSource,
                                                   typelib_TypeDescriptionReference* pType,
                                                   struct _orv_Mapping* pMapping);
    void SAL_CALL orv_any_assign(orv_Any* pDest, void* pSource, typelib_TypeDescription* pTD,
                                 orv_AcquireFunc acquire, orv_ReleaseFunc release);
    void SAL_CALL orv_type_any_assign(orv_Any* pDest, void* pSource,
                                      typelib_TypeDescriptionReference* pType,
                                      orv_AcquireFunc acquire, orv_ReleaseFunc release);
    void SAL_CALL orv_any_destruct(orv_Any* pValue, orv_ReleaseFunc release);
    /* Destructs the value and leaves a void any. */
    void SAL_CALL orv_any_clear(orv_Any* pValue, orv_ReleaseFunc release);

#ifdef __cplusplus
}
#endif

#endif
