// TypeDescription: a counted handle on a type description, looked up by name or by Type.
#pragma once

#include <orv/Type.hxx>
#include <typelib/typedescription.h>

namespace com::tav::quor::orv
{
// Owns one count on a full type description, or holds null. The constructors resolve a name, a
// Type or a type reference into that description, copies acquire it and the destructor releases
// it. Check is() after construction, because the accessors that read the description dereference
// the pointer unconditionally.
class TypeDescription
{
    typelib_TypeDescription* _pTD = nullptr;

public:
    TypeDescription() noexcept = default;
    // Null when nothing of that name is described.
    explicit TypeDescription(const rtl::OUString& rName)
    {
        typelib_typedescription_getByName(&_pTD, rName.pData);
    }
    explicit TypeDescription(const char* pAsciiName)
        : TypeDescription(rtl::OUString::createFromAscii(pAsciiName))
    {
    }
    explicit TypeDescription(const Type& rType)
    {
        typelib_typedescriptionreference_getDescription(&_pTD, rType.getTypeLibType());
    }
    explicit TypeDescription(typelib_TypeDescriptionReference* pRef)
    {
        typelib_typedescriptionreference_getDescription(&_pTD, pRef);
    }
    TypeDescription(const TypeDescription& r) noexcept : _pTD(r._pTD)
    {
        if (_pTD)
            typelib_typedescription_acquire(_pTD);
    }
    ~TypeDescription()
    {
        if (_pTD)
            typelib_typedescription_release(_pTD);
    }
    TypeDescription& operator=(const TypeDescription& r) noexcept
    {
        // Acquire comes first so that assigning a handle to itself, or to another handle on the
        // same description, cannot release the last count before it is taken again.
        if (r._pTD)
            typelib_typedescription_acquire(r._pTD);
        if (_pTD)
            typelib_typedescription_release(_pTD);
        _pTD = r._pTD;
        return *this;
    }

    bool is() const noexcept { return _pTD != nullptr; }
    typelib_TypeDescription* get() const noexcept { return _pTD; }
    typelib_TypeDescription* operator->() const noexcept { return _pTD; }
    // The description as one of its kinds, e.g. as<typelib_InterfaceTypeDescription>().
    template <class T> T* as() const noexcept { return reinterpret_cast<T*>(_pTD); }
    // Goes back from the full description to its counted reference; the Type acquires its own
    // count and can outlive this handle.
    Type getType() const { return Type(_pTD->pWeakRef); }
    rtl::OUString getName() const { return rtl::OUString(_pTD->pTypeName); }
    bool isAssignableFrom(const TypeDescription& rSource) const
    {
        // This description is the target and rSource the type of the value: a base interface is
        // assignable from a derived one, not the reverse.
        return typelib_typedescription_isAssignableFrom(_pTD, rSource._pTD) != 0;
    }
};
} // namespace com::tav::quor::orv
