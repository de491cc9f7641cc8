/* Type descriptions: the records every generic part of the component model reads.
 *
 * Descriptions and references live in one process-wide registry. They are built on demand
 * from the tables the IDL compiler generates and stay alive for the life of the process;
 * acquire and release keep the counts the C level promises. */
#ifndef TYPELIB_TYPEDESCRIPTION_H
#define TYPELIB_TYPEDESCRIPTION_H

#include <rtl/ustring.h>
#include <sal/types.h>
#include <typelib/typeclass.h>

#ifdef __cplusplus
extern "C"
{
#endif

    struct _typelib_TypeDescription;

    typedef struct _typelib_TypeDescriptionReference
    {
        sal_Int32 nRefCount;
        sal_Int32 nStaticRefCount;
        typelib_TypeClass eTypeClass;
        rtl_uString* pTypeName;
        /* The description once it is known (and always complete then). */
        struct _typelib_TypeDescription* pType;
    } typelib_TypeDescriptionReference;

    typedef struct _typelib_TypeDescription
    {
        sal_Int32 nRefCount;
        sal_Int32 nStaticRefCount;
        typelib_TypeClass eTypeClass;
        rtl_uString* pTypeName;
        /* Size and alignment of a value of this type in memory (0 for non-value kinds). */
        sal_Int32 nSize;
        sal_Int32 nAlignment;
        sal_Bool bComplete;
        /* The reference of the same name. */
        typelib_TypeDescriptionReference* pWeakRef;
    } typelib_TypeDescription;

    /* struct and exception */
    typedef struct _typelib_CompoundTypeDescription
    {
        typelib_TypeDescription aBase;
        struct _typelib_CompoundTypeDescription* pBaseTypeDescription;
        sal_Int32 nMembers; /* own members only */
        typelib_TypeDescriptionReference** ppTypeRefs;
        rtl_uString** ppMemberNames;
        sal_Int32* pMemberOffsets; /* byte offsets inside the whole value */
    } typelib_CompoundTypeDescription;

    typedef typelib_CompoundTypeDescription typelib_StructTypeDescription;

    typedef struct _typelib_IndirectTypeDescription
    {
        typelib_TypeDescription aBase;
        /* element type of a sequence, target of a typedef */
        typelib_TypeDescriptionReference* pType;
    } typelib_IndirectTypeDescription;

    typedef struct _typelib_EnumTypeDescription
    {
        typelib_TypeDescription aBase;
        sal_Int32 nDefaultEnumValue;
        sal_Int32 nEnumValues;
        rtl_uString** ppEnumNames;
        sal_Int32* pEnumValues;
    } typelib_EnumTypeDescription;

    typedef struct _typelib_MethodParameter
    {
        rtl_uString* pName;
        typelib_TypeDescriptionReference* pTypeRef;
        sal_Bool bIn;
        sal_Bool bOut;
    } typelib_MethodParameter;

    struct _typelib_InterfaceTypeDescription;

    typedef struct _typelib_InterfaceMemberTypeDescription
    {
        typelib_TypeDescription aBase; /* name: "<interface>::<member>" */
        sal_Int32 nPosition;           /* absolute: 0 queryInterface, 1 acquire, 2 release, ... */
        rtl_uString* pMemberName;      /* the plain member name */
        struct _typelib_InterfaceTypeDescription* pInterface; /* declaring interface */
    } typelib_InterfaceMemberTypeDescription;

    typedef struct _typelib_InterfaceMethodTypeDescription
    {
        typelib_InterfaceMemberTypeDescription aBase;
        typelib_TypeDescriptionReference* pReturnTypeRef;
        sal_Int32 nParams;
        typelib_MethodParameter* pParams;
        sal_Int32 nExceptions;
        typelib_TypeDescriptionReference** ppExceptions;
        sal_Bool bOneWay;
    } typelib_InterfaceMethodTypeDescription;

    typedef struct _typelib_InterfaceAttributeTypeDescription
    {
        typelib_InterfaceMemberTypeDescription aBase;
        sal_Bool bReadOnly;
        typelib_TypeDescriptionReference* pAttributeTypeRef;
        /* bit values of com.tav.quor.beans.PropertyAttribute: 1 maybevoid, 2 bound, 4 constrained,
           8 transient, 16 readonly, 32 maybeambiguous, 64 maybedefault, 128 removable, 256 optional
         */
        sal_Int16 nAttributeFlags;
    } typelib_InterfaceAttributeTypeDescription;

    typedef struct _typelib_InterfaceTypeDescription
    {
        typelib_TypeDescription aBase;
        struct _typelib_InterfaceTypeDescription* pBaseTypeDescription;
        sal_Int32 nMembers; /* own members */
        typelib_TypeDescriptionReference** ppMembers;
        sal_Int32 nAllMembers; /* with inherited ones; index == absolute position */
        typelib_TypeDescriptionReference** ppAllMembers;
    } typelib_InterfaceTypeDescription;

    typedef struct _typelib_Constant
    {
        rtl_uString* pName;
        typelib_TypeClass eTypeClass;
        sal_Int64 nValue;     /* integer kinds, boolean, char */
        double fValue;        /* float, double */
        rtl_uString* pString; /* string */
    } typelib_Constant;

    typedef struct _typelib_ConstantsTypeDescription
    {
        typelib_TypeDescription aBase;
        sal_Int32 nConstants;
        typelib_Constant* pConstants;
    } typelib_ConstantsTypeDescription;

    typedef struct _typelib_ServiceTypeDescription
    {
        typelib_TypeDescription aBase; /* class SERVICE or SINGLETON */
        /* single-interface service or singleton: the interface; else null */
        typelib_TypeDescriptionReference* pInterface;
        sal_Int32 nExports;
        rtl_uString** ppExportNames; /* interfaces and services, as declared */
        typelib_TypeClass* pExportClasses;
        sal_Bool* pExportOptional;
        sal_Int32 nProperties;
        rtl_uString** ppPropertyNames;
        typelib_TypeDescriptionReference** ppPropertyTypeRefs;
        sal_Int16* pPropertyFlags;
    } typelib_ServiceTypeDescription;

    /* Looks up a description by name ("long", "[]any", "com.tav.quor.orv.XInterface",
       "com.tav.quor.orv.XInterface::queryInterface", constants groups, services, singletons);
       *ppRet is released first when set, and is null afterwards when the name is unknown. */
    void SAL_CALL typelib_typedescription_getByName(typelib_TypeDescription** ppRet,
                                                    rtl_uString* pName);
    void SAL_CALL typelib_typedescription_acquire(typelib_TypeDescription* pTD);
    void SAL_CALL typelib_typedescription_release(typelib_TypeDescription* pTD);
    /* Descriptions of this registry are always complete; answers true when *ppTD is usable. */
    sal_Bool SAL_CALL typelib_typedescription_complete(typelib_TypeDescription** ppTD);
    sal_Bool SAL_CALL typelib_typedescription_equals(const typelib_TypeDescription* p1,
                                                     const typelib_TypeDescription* p2);
    /* True when a value of the source type can be assigned to the destination type without
       conversion: the same type, or an interface, struct or exception derived from it. */
    sal_Bool SAL_CALL typelib_typedescription_isAssignableFrom(typelib_TypeDescription* pDest,
                                                               typelib_TypeDescription* pSource);

    /* References. A reference of a known name is the registry's one; an unknown interface or
       struct name still gives a reference (without a description) so that types can be named. */
    void SAL_CALL typelib_typedescriptionreference_new(typelib_TypeDescriptionReference** ppTDR,
                                                       typelib_TypeClass eTypeClass,
                                                       rtl_uString* pTypeName);
    void SAL_CALL typelib_typedescriptionreference_newByAsciiName(
        typelib_TypeDescriptionReference** ppTDR, typelib_TypeClass eTypeClass,
        const char* pTypeName);
    void SAL_CALL typelib_typedescriptionreference_acquire(typelib_TypeDescriptionReference* pRef);
    void SAL_CALL typelib_typedescriptionreference_release(typelib_TypeDescriptionReference* pRef);
    void SAL_CALL typelib_typedescriptionreference_assign(
        typelib_TypeDescriptionReference** ppDest, typelib_TypeDescriptionReference* pSource);
    sal_Bool SAL_CALL typelib_typedescriptionreference_equals(
        const typelib_TypeDescriptionReference* p1, const typelib_TypeDescriptionReference* p2);
    sal_Bool SAL_CALL typelib_typedescriptionreference_isAssignableFrom(
        typelib_TypeDescriptionReference* pDest, typelib_TypeDescriptionReference* pSource);
    /* The description of a reference (acquired, or null when the type is not described). */
    void SAL_CALL typelib_typedescriptionreference_getDescription(
        typelib_TypeDescription** ppRet, typelib_TypeDescriptionReference* pRef);
    /* The static reference of a fundamental type class (VOID .. ANY); never released. */
    typelib_TypeDescriptionReference** SAL_CALL
    typelib_static_type_getByTypeClass(typelib_TypeClass eTypeClass);

#define TYPELIB_DANGER_GET(ppDescr, pTypeRef)                                                      \
    typelib_typedescriptionreference_getDescription((ppDescr), (pTypeRef))
#define TYPELIB_DANGER_RELEASE(pDescr) typelib_typedescription_release(pDescr)

#ifdef __cplusplus
}
#endif

#endif
