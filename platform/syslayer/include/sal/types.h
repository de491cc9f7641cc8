/* Basic integer types, the boolean of the C level and the export macros. */
#ifndef SAL_TYPES_H
#define SAL_TYPES_H

#include <stddef.h>
#include <stdint.h>

typedef int8_t sal_Int8;
typedef uint8_t sal_uInt8;
typedef int16_t sal_Int16;
typedef uint16_t sal_uInt16;
typedef int32_t sal_Int32;
typedef uint32_t sal_uInt32;
typedef int64_t sal_Int64;
typedef uint64_t sal_uInt64;
typedef size_t sal_Size;
typedef ptrdiff_t sal_sSize;
typedef intptr_t sal_IntPtr;
typedef uintptr_t sal_uIntPtr;

typedef unsigned char sal_Bool;
#define sal_False ((sal_Bool)0)
#define sal_True ((sal_Bool)1)

typedef char sal_Char;

#ifdef __cplusplus
typedef char16_t sal_Unicode;
#else
typedef uint16_t sal_Unicode;
#endif

typedef void* sal_Handle;

#define SAL_MAX_INT8 ((sal_Int8)0x7F)
#define SAL_MIN_INT8 ((sal_Int8)(-SAL_MAX_INT8 - 1))
#define SAL_MAX_UINT8 ((sal_uInt8)0xFF)
#define SAL_MAX_INT16 ((sal_Int16)0x7FFF)
#define SAL_MIN_INT16 ((sal_Int16)(-SAL_MAX_INT16 - 1))
#define SAL_MAX_UINT16 ((sal_uInt16)0xFFFF)
#define SAL_MAX_INT32 ((sal_Int32)0x7FFFFFFF)
#define SAL_MIN_INT32 ((sal_Int32)(-SAL_MAX_INT32 - 1))
#define SAL_MAX_UINT32 ((sal_uInt32)0xFFFFFFFFu)
#define SAL_MAX_INT64 ((sal_Int64)INT64_MAX)
#define SAL_MIN_INT64 ((sal_Int64)INT64_MIN)
#define SAL_MAX_UINT64 ((sal_uInt64)UINT64_MAX)

#define SAL_DLLPUBLIC_EXPORT __attribute__((visibility("default")))
#define SAL_DLLPUBLIC_IMPORT __attribute__((visibility("default")))
#define SAL_DLLPRIVATE __attribute__((visibility("hidden")))
/* Everything this library declares is part of its binary interface. */
#define SAL_DLLPUBLIC SAL_DLLPUBLIC_EXPORT

/* The calling convention of interface and entry-point functions: the platform's own here. */
#define SAL_CALL
#define SAL_CALL_ELLIPSE

#define SAL_N_ELEMENTS(arr) (sizeof(arr) / sizeof((arr)[0]))

#ifdef __cplusplus
#define SAL_WARN_UNUSED_RESULT [[nodiscard]]
#define SAL_UNUSED_PARAMETER
#define SAL_NOEXCEPT noexcept
#else
#define SAL_WARN_UNUSED_RESULT
#define SAL_UNUSED_PARAMETER
#define SAL_NOEXCEPT
#endif

#ifdef __cplusplus
/* Tag for constructors that take over a reference instead of acquiring one. */
extern "C++" enum sal_NoAcquire { SAL_NO_ACQUIRE };
#endif

#endif
