// What one helper instantiation knows of its declared interfaces, their bases and its type list.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include <cppo/detail/base.hxx>
#include <cppo/typeprovider.hxx>

namespace cppo::detail
{

/** What one helper instantiation knows about its interfaces: the declared interfaces with their
    base interfaces (XInterface left out: the object's identity answers that one), which declared
    interface provides each, and the full getTypes list. Built once per instantiation. */
class ClassData
{
public:
    ClassData(std::initializer_list<orv::Type> aDeclared, std::initializer_list<orv::Type> aExtra);
    ClassData(const ClassData&) = delete;
    ClassData& operator=(const ClassData&) = delete;

    /** Sets rRet to the interface of type rType when a declared interface (or a base of one) is
        rType. ppInterfaces holds one pointer per declared interface, in declaration order. */
    bool query(const orv::Type& rType, orv::XInterface* const* ppInterfaces, orv::Any& rRet) const;

    const orv::Sequence<orv::Type>& getTypes() const { return m_aTypes; }
    orv::Sequence<sal_Int8> getImplementationId() const { return m_aId.getImplementationId(); }

private:
    std::vector<orv::Type> m_aQueryTypes;
    std::vector<std::size_t> m_aProvider;
    orv::Sequence<orv::Type> m_aTypes;
    OImplementationId m_aId;
};

/** The interface pointers of an object for ClassData::query, as XInterface pointers of each
    interface's own subobject. */
template <class... I, class T> inline void interfacePointers(T* pThis, orv::XInterface** ppOut)
{
    std::size_t n = 0;
    ((ppOut[n++] = static_cast<orv::XInterface*>(static_cast<I*>(pThis))), ...);
}

} // namespace cppo::detail
