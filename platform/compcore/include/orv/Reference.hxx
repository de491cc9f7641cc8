// Reference<I>: a counted interface reference. It stores an XInterface pointer, so that it
// can be declared (and copied, destroyed) with an incomplete I.
#pragma once

#include <type_traits>

#include <com/tav/quor/orv/XInterface.hxx>
#include <orv/Type.hxx>

namespace com::tav::quor::orv
{
// Tags that select the querying and the throwing constructors.
enum class Query
{
    Tag
};
enum class QueryThrow
{
    Tag
};
enum class SetThrow
{
    Tag
};
inline constexpr Query QUERY = Query::Tag;
inline constexpr QueryThrow QUERY_THROW = QueryThrow::Tag;
inline constexpr SetThrow SET_THROW = SetThrow::Tag;

namespace detail
{
// Answers the interface of type pType offered by pInterface (acquired), or null.
XInterface* queryInterface(XInterface* pInterface, typelib_TypeDescriptionReference* pType);
// As queryInterface, raising RuntimeException "unsatisfied query for interface of type X!"
// (context: the queried object) when the interface is not offered.
XInterface* queryInterfaceThrow(XInterface* pInterface, typelib_TypeDescriptionReference* pType);
// The interface held by an any (acquired, queried for pType), or null.
XInterface* queryInterfaceFromAny(const Any& rAny, typelib_TypeDescriptionReference* pType);
[[noreturn]] void throwNullReference(typelib_TypeDescriptionReference* pType);
// The object's identity: its XInterface.
XInterface* normalise(XInterface* pInterface);
} // namespace detail

// Holds the pointer and the identity comparisons that do not depend on the interface type. It does
// no counting: Reference acquires and releases, and the protected constructor and destructor keep
// this class from being used by itself.
class BaseReference
{
protected:
    // Null, or a pointer for which the derived Reference owns exactly one count. It must have been
    // reached through I, since get casts it straight back to I.
    XInterface* _pInterface = nullptr;

    BaseReference() noexcept = default;
    ~BaseReference() = default;

public:
    XInterface* get() const noexcept { return _pInterface; }
    bool is() const noexcept { return _pInterface != nullptr; }
    explicit operator bool() const noexcept { return is(); }

    // Identity: both sides normalised through XInterface.
    bool operator==(XInterface* pInterface) const;
    bool operator!=(XInterface* pInterface) const { return !operator==(pInterface); }
    bool operator==(const BaseReference& rRef) const { return operator==(rRef._pInterface); }
    bool operator!=(const BaseReference& rRef) const { return !operator==(rRef._pInterface); }
    bool operator<(const BaseReference& rRef) const;
};

template <class I> class Reference : public BaseReference
{
    template <class D> static XInterface* up(D* p) noexcept
    {
        return static_cast<XInterface*>(static_cast<I*>(p));
    }

public:
    using interface_type = I;

    Reference() noexcept = default;
    Reference(const Reference& rRef) noexcept : BaseReference()
    {
        _pInterface = rRef._pInterface;
        if (_pInterface)
            _pInterface->acquire();
    }
    // The count changes hands without acquire or release, and rRef is left empty.
    Reference(Reference&& rRef) noexcept : BaseReference()
    {
        _pInterface = rRef._pInterface;
        rRef._pInterface = nullptr;
    }
    // Accepts a Reference to an interface derived from I, where no query is needed; unrelated
    // interfaces have to use QUERY. The conjunction stops at D = I, so that is_base_of is not
    // instantiated for a plain copy, which keeps copying possible with an incomplete I.
    template <class D, class = std::enable_if_t<std::conjunction_v<
                           std::negation<std::is_same<I, D>>, std::is_base_of<I, D>>>>
    Reference(const Reference<D>& rRef) noexcept : BaseReference()
    {
        _pInterface = rRef.is() ? up(rRef.get()) : nullptr;
        if (_pInterface)
            _pInterface->acquire();
    }
    Reference(I* pInterface) noexcept : BaseReference()
    {
        _pInterface = pInterface ? up(pInterface) : nullptr;
        if (_pInterface)
            _pInterface->acquire();
    }
    // Takes over a reference the caller already holds.
    Reference(I* pInterface, sal_NoAcquire) noexcept : BaseReference()
    {
        _pInterface = pInterface ? up(pInterface) : nullptr;
    }
    Reference(const BaseReference& rRef, Query) : BaseReference()
    {
        // The answer arrives already acquired, so it is stored without another acquire; a second
        // one would keep the object alive for ever.
        _pInterface = detail::queryInterface(rRef.get(), TypeOf<I>::get().getTypeLibType());
    }
    Reference(XInterface* pInterface, Query) : BaseReference()
    {
        _pInterface = detail::queryInterface(pInterface, TypeOf<I>::get().getTypeLibType());
    }
    Reference(const Any& rAny, Query) : BaseReference()
    {
        _pInterface = detail::queryInterfaceFromAny(rAny, TypeOf<I>::get().getTypeLibType());
    }
    Reference(const BaseReference& rRef, QueryThrow) : BaseReference()
    {
        _pInterface = detail::queryInterfaceThrow(rRef.get(), TypeOf<I>::get().getTypeLibType());
    }
    Reference(XInterface* pInterface, QueryThrow) : BaseReference()
    {
        _pInterface = detail::queryInterfaceThrow(pInterface, TypeOf<I>::get().getTypeLibType());
    }
    Reference(const Any& rAny, QueryThrow) : BaseReference()
    {
        _pInterface = detail::queryInterfaceFromAny(rAny, TypeOf<I>::get().getTypeLibType());
        // Null here covers both an any without an interface and an interface that does not offer
        // I; either way the caller gets an exception and no reference exists.
        if (!_pInterface)
            detail::throwNullReference(TypeOf<I>::get().getTypeLibType());
    }
    // Refuses an empty reference with RuntimeException.
    Reference(I* pInterface, SetThrow) : Reference(pInterface)
    {
        // The delegated constructor has finished by now, so throwing runs the destructor; it finds
        // null and releases nothing.
        if (!_pInterface)
            detail::throwNullReference(TypeOf<I>::get().getTypeLibType());
    }
    Reference(const Reference& rRef, SetThrow) : Reference(rRef)
    {
        if (!_pInterface)
            detail::throwNullReference(TypeOf<I>::get().getTypeLibType());
    }

    ~Reference()
    {
        if (_pInterface)
            _pInterface->release();
    }

    Reference& operator=(const Reference& rRef) noexcept
    {
        set(rRef.get());
        return *this;
    }
    Reference& operator=(Reference&& rRef) noexcept
    {
        if (this != &rRef)
        {
            // The new pointer is in place before the old object is released: release can run that
            // object's destructor, which may reach this reference again and must not find the
            // dying object in it.
            XInterface* pOld = _pInterface;
            _pInterface = rRef._pInterface;
            rRef._pInterface = nullptr;
            if (pOld)
                pOld->release();
        }
        return *this;
    }
    Reference& operator=(I* pInterface) noexcept
    {
        set(pInterface);
        return *this;
    }

    // Borrowed pointer: no count is added, so it is good only while some reference keeps the
    // object alive.
    I* get() const noexcept { return static_cast<I*>(_pInterface); }
    I* operator->() const noexcept { return get(); }

    void clear() noexcept
    {
        // Emptied before the release for the same reason as in the assignments, so a nested clear
        // finds null and does not release twice.
        XInterface* pOld = _pInterface;
        _pInterface = nullptr;
        if (pOld)
            pOld->release();
    }
    bool set(I* pInterface) noexcept
    {
        XInterface* pNew = pInterface ? up(pInterface) : nullptr;
        // Acquiring before releasing makes it harmless to set the object already held: its count
        // goes 1, 2, 1. The other order would go 1, 0 and delete the object before it is stored.
        if (pNew)
            pNew->acquire();
        XInterface* pOld = _pInterface;
        _pInterface = pNew;
        if (pOld)
            pOld->release();
        return pNew != nullptr;
    }
    bool set(const Reference& rRef) noexcept { return set(rRef.get()); }
    // The caller's count passes to this reference and must not be released by the caller as well.
    // If the same object is already held, its count drops from 2 to 1, leaving the one taken over.
    bool set(I* pInterface, sal_NoAcquire) noexcept
    {
        XInterface* pOld = _pInterface;
        _pInterface = pInterface ? up(pInterface) : nullptr;
        if (pOld)
            pOld->release();
        return _pInterface != nullptr;
    }
    bool set(const BaseReference& rRef, Query)
    {
        // The old reference is dropped even when the query finds nothing; the result is then false
        // and this reference is empty.
        return set(
            static_cast<I*>(detail::queryInterface(rRef.get(), TypeOf<I>::get().getTypeLibType())),
            SAL_NO_ACQUIRE);
    }
    bool set(XInterface* pInterface, Query)
    {
        return set(
            static_cast<I*>(detail::queryInterface(pInterface, TypeOf<I>::get().getTypeLibType())),
            SAL_NO_ACQUIRE);
    }
    bool set(const Any& rAny, Query)
    {
        return set(
            static_cast<I*>(detail::queryInterfaceFromAny(rAny, TypeOf<I>::get().getTypeLibType())),
            SAL_NO_ACQUIRE);
    }
    // The query runs before anything is changed, so when it throws, the reference held so far
    // stays in place.
    void set(const BaseReference& rRef, QueryThrow)
    {
        set(static_cast<I*>(
                detail::queryInterfaceThrow(rRef.get(), TypeOf<I>::get().getTypeLibType())),
            SAL_NO_ACQUIRE);
    }
    void set(XInterface* pInterface, QueryThrow)
    {
        set(static_cast<I*>(
                detail::queryInterfaceThrow(pInterface, TypeOf<I>::get().getTypeLibType())),
            SAL_NO_ACQUIRE);
    }

    // Queries pInterface for I (null when not offered).
    static Reference query(XInterface* pInterface) { return Reference(pInterface, QUERY); }
    static Reference query(const BaseReference& rRef) { return Reference(rRef, QUERY); }
    template <class J> Reference<J> queryAs() const { return Reference<J>(*this, QUERY); }
};

} // namespace com::tav::quor::orv
