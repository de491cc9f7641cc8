/* Generic values by type description: construct, copy, assign, destruct, compare, convert.
 *
 * Interfaces inside values are handled through function pointers, because the environments
 * represent them differently. Null functions mean the binary environment "orv": interfaces
 * are orv_Interface records. The C++ layer passes its own functions (XInterface). */
#ifndef ORV_DATA_H
#define ORV_DATA_H

#include <sal/types.h>
#include <typelib/typedescription.h>

#ifdef __cplusplus
extern "C"
{
#endif

    struct _orv_Mapping;

    typedef void(SAL_CALL* orv_AcquireFunc)(void* pInterface);
    typedef void(SAL_CALL* orv_ReleaseFunc)(void* pInterface);
    /* Answers the interface of the given type (acquired), or null. */
    typedef void*(SAL_CALL* orv_QueryInterfaceFunc)(void* pInterface,
                                                    typelib_TypeDescriptionReference* pType);

    void SAL_CALL orv_constructData(void* pMem, typelib_TypeDescription* pTD);
    void SAL_CALL orv_type_constructData(void* pMem, typelib_TypeDescriptionReference* pType);
    void SAL_CALL orv_destructData(void* pValue, typelib_TypeDescription* pTD,
                                   orv_ReleaseFunc release);
    void SAL_CALL orv_type_destructData(void* pValue, typelib_TypeDescriptionReference* pType,
                                        orv_ReleaseFunc release);
    void SAL_CALL orv_copyData(void* pDest, void* pSource, typelib_TypeDescription* pTD,
                               orv_AcquireFunc acquire);
    void SAL_CALL orv_type_copyData(void* pDest, void* pSource,
                                    typelib_TypeDescriptionReference* pType,
                                    orv_AcquireFunc acquire);
    /* Copies into uninitialised memory, mapping every interface inside the value; a null
       mapping copies binary interfaces as they are. */
    void SAL_CALL orv_copyAndConvertData(void* pDest, void* pSource, typelib_TypeDescription* pTD,
                                         struct _orv_Mapping* pMapping);
    void SAL_CALL orv_type_copyAndConvertData(void* pDest, void* pSource,
                                              typelib_TypeDescriptionReference* pType,
                                              struct _orv_Mapping* pMapping);
    /* Assigns a value of the source type to a destination holding a value, by the core's rules:
       widening of numbers, interface query, struct and exception into a base, anys unwrapped,
       a void source into an interface gives null. Answers false (destination untouched) when the
       value does not fit. */
    sal_Bool SAL_CALL orv_assignData(void* pDest, typelib_TypeDescription* pDestTD, void* pSource,
                                     typelib_TypeDescription* pSourceTD,
                                     orv_QueryInterfaceFunc queryInterface, orv_AcquireFunc acquire,
                                     orv_ReleaseFunc release);
    sal_Bool SAL_CALL orv_type_assignData(void* pDest, typelib_TypeDescriptionReference* pDestType,
                                          void* pSource,
                                          typelib_TypeDescriptionReference* pSourceType,
                                          orv_QueryInterfaceFunc queryInterface,
                                          orv_AcquireFunc acquire, orv_ReleaseFunc release);
    /* Value equality: numbers by value, structs member by member, sequences element by element,
       interfaces by object identity (both normalised to XInterface). */
    sal_Bool SAL_CALL orv_equalData(void* pVal1, typelib_TypeDescription* pTD1, void* pVal2,
                                    typelib_TypeDescription* pTD2,
                                    orv_QueryInterfaceFunc queryInterface, orv_ReleaseFunc release);
    sal_Bool SAL_CALL orv_type_equalData(void* pVal1, typelib_TypeDescriptionReference* pType1,
                                         void* pVal2, typelib_TypeDescriptionReference* pType2,
                                         orv_QueryInterfaceFunc queryInterface,
                                         orv_ReleaseFunc release);

#ifdef __cplusplus
}
#endif

#endif
