// The reference-counted base's destructor and its allocation through the global operators.
#include <salhelper/simplereferenceobject.hxx>

namespace salhelper
{

SimpleReferenceObject::~SimpleReferenceObject() {}

void* SimpleReferenceObject::operator new(std::size_t nSize)
{
    // Throws std::bad_alloc when memory runs out.
    return ::operator new(nSize);
}

void* SimpleReferenceObject::operator new(std::size_t nSize,
                                          const std::nothrow_t& rNothrow) noexcept
{
    // Returns null on failure, and the new expression then skips the constructor.
    return ::operator new(nSize, rNothrow);
}

void SimpleReferenceObject::operator delete(void* pObject) noexcept
{
    ::operator delete(pObject);
}

// A nothrow new expression calls this form when the constructor throws; an ordinary delete uses
// the form above.
void SimpleReferenceObject::operator delete(void* pObject, const std::nothrow_t& rNothrow) noexcept
{
    ::operator delete(pObject, rNothrow);
}

} // namespace salhelper
