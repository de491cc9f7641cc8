/* Type classes of the component model; the numbers are part of the binary contract. */
#ifndef TYPELIB_TYPECLASS_H
#define TYPELIB_TYPECLASS_H

/* Numbers the kinds of type that the component model knows. Descriptions, references and constants
   carry one of these values as eTypeClass, and code reads that tag to learn which larger record a
   description heads or which field of a constant holds its value. */
typedef enum _typelib_TypeClass
{
    typelib_TypeClass_VOID = 0,
    typelib_TypeClass_CHAR = 1,
    typelib_TypeClass_BOOLEAN = 2,
    typelib_TypeClass_BYTE = 3,
    typelib_TypeClass_SHORT = 4,
    typelib_TypeClass_UNSIGNED_SHORT = 5,
    typelib_TypeClass_LONG = 6,
    typelib_TypeClass_UNSIGNED_LONG = 7,
    typelib_TypeClass_HYPER = 8,
    typelib_TypeClass_UNSIGNED_HYPER = 9,
    typelib_TypeClass_FLOAT = 10,
    typelib_TypeClass_DOUBLE = 11,
    typelib_TypeClass_STRING = 12,
    typelib_TypeClass_TYPE = 13,
    typelib_TypeClass_ANY = 14,
    typelib_TypeClass_ENUM = 15,
    typelib_TypeClass_TYPEDEF = 16,
    typelib_TypeClass_STRUCT = 17,
    typelib_TypeClass_UNION = 18,
    typelib_TypeClass_EXCEPTION = 19,
    typelib_TypeClass_SEQUENCE = 20,
    typelib_TypeClass_ARRAY = 21,
    typelib_TypeClass_INTERFACE = 22,
    typelib_TypeClass_SERVICE = 23,
    typelib_TypeClass_MODULE = 24,
    typelib_TypeClass_INTERFACE_METHOD = 25,
    typelib_TypeClass_INTERFACE_ATTRIBUTE = 26,
    typelib_TypeClass_UNKNOWN = 27,
    typelib_TypeClass_PROPERTY = 28,
    typelib_TypeClass_CONSTANT = 29,
    typelib_TypeClass_CONSTANTS = 30,
    typelib_TypeClass_SINGLETON = 31,
    /* Not a kind of type: a value this large makes the enum at least 32 bits wide, even where the
       compiler would choose a smaller type for small values. */
    typelib_TypeClass_MAKE_FIXED_SIZE = 0x7fffffff
} typelib_TypeClass;

#endif
