/* The C sequence record behind Sequence<T>: counted, copy on write. */
#ifndef ORV_SEQUENCE_H
#define ORV_SEQUENCE_H

#include <orv/data.h>

#ifdef __cplusplus
extern "C"
{
#endif

    typedef struct _orv_Sequence
    {
        sal_Int32 nRefCount;
        sal_Int32 nElements;
        /* the elements, aligned for any element type */
        union
        {
            char elements[1];
            double _align1;
            sal_Int64 _align2;
            void* _align3;
        };
    } orv_Sequence;

#define ORV_SEQUENCE_HEADER_SIZE ((sal_Int32)offsetof(orv_Sequence, elements))

    /* Constructs *ppSequence (not released first) of nLen elements: copies of pElements when
       given, default values otherwise. pTD is the sequence type. Answers false when out of memory.
     */
    sal_Bool SAL_CALL orv_sequence_construct(orv_Sequence** ppSequence,
                                             typelib_TypeDescription* pTD, void* pElements,
                                             sal_Int32 nLen, orv_AcquireFunc acquire);
    sal_Bool SAL_CALL orv_type_sequence_construct(orv_Sequence** ppSequence,
                                                  typelib_TypeDescriptionReference* pType,
                                                  void* pElements, sal_Int32 nLen,
                                                  orv_AcquireFunc acquire);
    /* Makes *ppSequence unshared, copying its elements when it is shared. */
    sal_Bool SAL_CALL orv_sequence_reference2One(orv_Sequence** ppSequence,
                                                 typelib_TypeDescription* pTD,
                                                 orv_AcquireFunc acquire, orv_ReleaseFunc release);
    sal_Bool SAL_CALL orv_type_sequence_reference2One(orv_Sequence** ppSequence,
                                                      typelib_TypeDescriptionReference* pType,
                                                      orv_AcquireFunc acquire,
                                                      orv_ReleaseFunc release);
    /* Changes the length, keeping the leading elements and default-constructing new ones. */
    sal_Bool SAL_CALL orv_sequence_realloc(orv_Sequence** ppSequence, typelib_TypeDescription* pTD,
                                           sal_Int32 nSize, orv_AcquireFunc acquire,
                                           orv_ReleaseFunc release);
    sal_Bool SAL_CALL orv_type_sequence_realloc(orv_Sequence** ppSequence,
                                                typelib_TypeDescriptionReference* pType,
                                                sal_Int32 nSize, orv_AcquireFunc acquire,
                                                orv_ReleaseFunc release);
    /* Releases the old *ppDest and shares pSource. */
    void SAL_CALL orv_sequence_assign(orv_Sequence** ppDest, orv_Sequence* pSource,
                                      typelib_TypeDescription* pTD, orv_ReleaseFunc release);
    void SAL_CALL orv_type_sequence_assign(orv_Sequence** ppDest, orv_Sequence* pSource,
                                           typelib_TypeDescriptionReference* pType,
                                           orv_ReleaseFunc release);
    /* Drops one reference; the last one destructs the elements. */
    void SAL_CALL orv_type_sequence_release(orv_Sequence* pSequence,
                                            typelib_TypeDescriptionReference* pType,
                                            orv_ReleaseFunc release);

#ifdef __cplusplus
}
#endif

#endif
