// A reference-counted base for objects held through rtl::Reference. The counting is inline; the
// library exports the destructor and the class's allocation operators, so objects are made and
// freed by the same allocator whichever library news or deletes them.
#pragma once

#include <osl/interlck.h>
#include <sal/types.h>

#include <cstddef>
#include <new>

namespace salhelper
{

class SAL_DLLPUBLIC SimpleReferenceObject
{
public:
    SimpleReferenceObject() : m_nCount(0) {}
    SimpleReferenceObject(const SimpleReferenceObject&) = delete;
    SimpleReferenceObject& operator=(const SimpleReferenceObject&) = delete;

    void acquire() { osl_atomic_increment(&m_nCount); }
    void release()
    {
        if (osl_atomic_decrement(&m_nCount) == 0)
            delete this;
    }

    static void* operator new(std::size_t nSize);
    static void* operator new(std::size_t nSize, const std::nothrow_t& rNothrow) noexcept;
    static void operator delete(void* pObject) noexcept;
    static void operator delete(void* pObject, const std::nothrow_t& rNothrow) noexcept;

protected:
    virtual ~SimpleReferenceObject();

    oslInterlockedCount m_nCount;
};

} // namespace salhelper
