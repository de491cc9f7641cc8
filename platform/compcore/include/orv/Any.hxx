// Any: a value of any type of the component model, with the core's extraction rules.
#pragma once

#include <orv/Reference.hxx>
#include <orv/Type.hxx>
#include <orv/any.h>

namespace com::tav::quor::orv
{
namespace detail
{
// Interface functions of the C++ environment, handed to the generic data functions.
void SAL_CALL cppAcquire(void* pInterface);
void SAL_CALL cppRelease(void* pInterface);
void* SAL_CALL cppQueryInterface(void* pInterface, typelib_TypeDescriptionReference* pType);
[[noreturn]] void throwCannotExtract(const Any& rAny, const Type& rType);
} // namespace detail

// Keeps a typed copy of a value and leaves copying, comparing and destroying it to the generic C
// functions, which work from the type stored beside it. Interfaces inside the value are counted
// with cppAcquire and given back with cppRelease, so the two must stay paired. The class adds no
// fields to orv_Any, and the C functions work on it in place.
class Any : public orv_Any
{
public:
    Any() noexcept { orv_any_construct(this, nullptr, nullptr, nullptr); }
    Any(const Any& rAny)
    {
        orv_type_any_construct(this, rAny.pData, rAny.pType, detail::cppAcquire);
    }
    // Moving is a copy, and rAny keeps its value. A value of at most pointer size lies in the
    // any's own pReserved with pData pointing there, so taking over the bare fields would leave
    // pData aimed into the source.
    Any(Any&& rAny) noexcept : Any(static_cast<const Any&>(rAny)) {}
    // A copy of *pData, which has type rType.
    Any(const void* pData, const Type& rType)
    {
        orv_type_any_construct(this, const_cast<void*>(pData), rType.getTypeLibType(),
                               detail::cppAcquire);
    }
    Any(const void* pData, typelib_TypeDescriptionReference* pType)
    {
        orv_type_any_construct(this, const_cast<void*>(pData), pType, detail::cppAcquire);
    }
    template <class T> explicit Any(const T& rValue)
    {
        orv_type_any_construct(this, const_cast<T*>(&rValue), TypeOf<T>::get().getTypeLibType(),
                               detail::cppAcquire);
    }
    explicit Any(bool bValue)
    {
        orv_type_any_construct(this, &bValue, TypeOf<bool>::get().getTypeLibType(),
                               detail::cppAcquire);
    }
    ~Any() { orv_any_destruct(this, detail::cppRelease); }

    Any& operator=(const Any& rAny)
    {
        // On self-assignment the source pointer would lie inside the very value being replaced.
        if (this != &rAny)
            orv_type_any_assign(this, rAny.pData, rAny.pType, detail::cppAcquire,
                                detail::cppRelease);
        return *this;
    }
    Any& operator=(Any&& rAny) { return operator=(static_cast<const Any&>(rAny)); }

    // Views the pType field as a Type, which works only while Type consists of that single
    // pointer. The result refers into this any: it changes with the next assignment and must not
    // outlive the any.
    const Type& getValueType() const noexcept { return *reinterpret_cast<const Type*>(&pType); }
    TypeClass getValueTypeClass() const noexcept
    {
        return static_cast<TypeClass>(pType->eTypeClass);
    }
    rtl::OUString getValueTypeName() const { return rtl::OUString(pType->pTypeName); }
    typelib_TypeDescriptionReference* getValueTypeRef() const noexcept { return pType; }
    const void* getValue() const noexcept { return pData; }
    // Only the void type counts as empty; an any holding a null interface reference still has a
    // value.
    bool hasValue() const noexcept { return pType->eTypeClass != typelib_TypeClass_VOID; }

    void setValue(const void* pValue, const Type& rType)
    {
        orv_type_any_assign(this, const_cast<void*>(pValue), rType.getTypeLibType(),
                            detail::cppAcquire, detail::cppRelease);
    }
    void clear() noexcept { orv_any_clear(this, detail::cppRelease); }

    // True when the value extracts as T by the core's rules.
    template <class T> bool has() const;
    // The value as T; raises RuntimeException when it does not extract.
    template <class T> T get() const;

    bool isExtractableTo(const Type& rType) const;

    bool operator==(const Any& rAny) const
    {
        return orv_type_equalData(pData, pType, rAny.pData, rAny.pType, detail::cppQueryInterface,
                                  detail::cppRelease) != 0;
    }
    bool operator!=(const Any& rAny) const { return !operator==(rAny); }
};

template <class T> inline Any makeAny(const T& rValue)
{
    return Any(rValue);
}
inline Any makeAny(bool bValue)
{
    return Any(bValue);
}
template <class T> inline Any toAny(const T& rValue)
{
    return Any(rValue);
}

template <class T> inline void operator<<=(Any& rAny, const T& rValue)
{
    orv_type_any_assign(&rAny, const_cast<T*>(&rValue), TypeOf<T>::get().getTypeLibType(),
                        detail::cppAcquire, detail::cppRelease);
}
inline void operator<<=(Any& rAny, bool bValue)
{
    orv_type_any_assign(&rAny, &bValue, TypeOf<bool>::get().getTypeLibType(), detail::cppAcquire,
                        detail::cppRelease);
}
inline void operator<<=(Any& rAny, const Any& rValue)
{
    rAny = rValue;
}

template <class T> inline bool operator>>=(const Any& rAny, T& rValue)
{
    // rValue must already be a constructed T, because its old content is replaced and any
    // interfaces in it are released.
    return orv_type_assignData(&rValue, TypeOf<T>::get().getTypeLibType(), rAny.pData, rAny.pType,
                               detail::cppQueryInterface, detail::cppAcquire,
                               detail::cppRelease) != 0;
}
// An any goes into another any whole, even when void, so has and get with T = Any do not fail.
inline bool operator>>=(const Any& rAny, Any& rValue)
{
    if (&rAny != &rValue)
        rValue = rAny;
    return true;
}

template <class T> inline bool Any::has() const
{
    // Performs a full extraction into a throwaway T, so T needs a default constructor, and has
    // followed by get does the work twice. Where the value is needed anyway, one operator>>= gives
    // both answers.
    T aProbe{};
    return *this >>= aProbe;
}

template <class T> inline T Any::get() const
{
    T aValue{};
    if (!(*this >>= aValue))
        detail::throwCannotExtract(*this, TypeOf<T>::get());
    return aValue;
}

template <class T> inline bool operator==(const Any& rAny, const T& rValue)
{
    // Compares against rValue in place, without first building an any from it.
    return orv_type_equalData(rAny.pData, rAny.pType, const_cast<T*>(&rValue),
                              TypeOf<T>::get().getTypeLibType(), detail::cppQueryInterface,
                              detail::cppRelease) != 0;
}
template <class T> inline bool operator!=(const Any& rAny, const T& rValue)
{
    return !(rAny == rValue);
}

} // namespace com::tav::quor::orv
