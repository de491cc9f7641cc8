// Type: a counted reference to a type description; TypeOf<T>: the Type of a C++ type.
#pragma once

#include <rtl/ustring.h>
#include <rtl/ustring.hxx>
#include <sal/types.h>
#include <typelib/typedescription.h>

#ifndef SAL_NO_VTABLE
#define SAL_NO_VTABLE
#endif
#ifndef SAL_CONST_INT64
#define SAL_CONST_INT64(x) x##LL
#endif
#ifndef SAL_CONST_UINT64
#define SAL_CONST_UINT64(x) x##ULL
#endif

namespace com::tav::quor::orv
{
// Generated from IDL (com/tav/quor/orv/TypeClass.hxx); declared here so Type can answer it.
enum TypeClass : sal_Int32;

class Any;
class Type;
template <class E> class Sequence;
template <class I> class Reference;

// The Type of a C++ type. Specialised for the fundamental types here, for Sequence and
// Reference generically, and for every generated type in its header.
template <class T> struct TypeOf;

// True for generated exception types.
template <class T> struct IsException
{
    static constexpr bool value = false;
};

class Type
{
    typelib_TypeDescriptionReference* _pType;

public:
    // The void type.
    Type();
    Type(TypeClass eTypeClass, const rtl::OUString& rTypeName);
    Type(TypeClass eTypeClass, const char* pTypeName);
    Type(typelib_TypeClass eTypeClass, const char* pTypeName);
    // Acquires pType.
    explicit Type(typelib_TypeDescriptionReference* pType);
    Type(typelib_TypeDescriptionReference* pType, sal_NoAcquire) noexcept : _pType(pType) {}
    Type(const Type& rType) noexcept : _pType(rType._pType)
    {
        typelib_typedescriptionreference_acquire(_pType);
    }
    ~Type() { typelib_typedescriptionreference_release(_pType); }
    Type& operator=(const Type& rType) noexcept
    {
        typelib_typedescriptionreference_assign(&_pType, rType._pType);
        return *this;
    }

    TypeClass getTypeClass() const noexcept { return static_cast<TypeClass>(_pType->eTypeClass); }
    rtl::OUString getTypeName() const { return rtl::OUString(_pType->pTypeName); }
    typelib_TypeDescriptionReference* getTypeLibType() const noexcept { return _pType; }

    bool equals(const Type& rType) const noexcept
    {
        return typelib_typedescriptionreference_equals(_pType, rType._pType) != 0;
    }
    // True when a value of rType can be assigned to this type unchanged (same type, or a
    // derived interface, struct or exception).
    bool isAssignableFrom(const Type& rType) const noexcept
    {
        return typelib_typedescriptionreference_isAssignableFrom(_pType, rType._pType) != 0;
    }
    bool operator==(const Type& rType) const noexcept { return equals(rType); }
    bool operator!=(const Type& rType) const noexcept { return !equals(rType); }
};

// The void type (typeOf<void>()).
template <> struct TypeOf<void>
{
    static const Type& get();
};
template <> struct TypeOf<bool>
{
    static const Type& get();
};
template <> struct TypeOf<sal_Int8>
{
    static const Type& get();
};
template <> struct TypeOf<sal_Int16>
{
    static const Type& get();
};
template <> struct TypeOf<sal_uInt16>
{
    static const Type& get();
};
template <> struct TypeOf<sal_Int32>
{
    static const Type& get();
};
template <> struct TypeOf<sal_uInt32>
{
    static const Type& get();
};
template <> struct TypeOf<sal_Int64>
{
    static const Type& get();
};
template <> struct TypeOf<sal_uInt64>
{
    static const Type& get();
};
template <> struct TypeOf<float>
{
    static const Type& get();
};
template <> struct TypeOf<double>
{
    static const Type& get();
};
template <> struct TypeOf<sal_Unicode>
{
    static const Type& get();
};
template <> struct TypeOf<rtl::OUString>
{
    static const Type& get();
};
template <> struct TypeOf<Type>
{
    static const Type& get();
};
template <> struct TypeOf<Any>
{
    static const Type& get();
};

namespace detail
{
// The reference of "[]" + the element's name (process lifetime).
typelib_TypeDescriptionReference* sequenceTypeOf(typelib_TypeDescriptionReference* pElement);
} // namespace detail

template <class E> struct TypeOf<Sequence<E>>
{
    static const Type& get()
    {
        static const Type aType(detail::sequenceTypeOf(TypeOf<E>::get().getTypeLibType()));
        return aType;
    }
};

template <class I> struct TypeOf<Reference<I>>
{
    static const Type& get() { return TypeOf<I>::get(); }
};

template <class T> struct TypeOf<const T> : TypeOf<T>
{
};

// The Type of T: orv::typeOf<sal_Int32>(), orv::typeOf<Sequence<Any>>(), ...
template <class T> inline const Type& typeOf()
{
    return TypeOf<T>::get();
}

} // namespace com::tav::quor::orv

// The enum of type classes, for getTypeClass() callers.
#include <com/tav/quor/orv/TypeClass.fwd.hxx>
