// Sequence<E>: a counted, copy-on-write array over an orv_Sequence.
#pragma once

#include <initializer_list>

#include <orv/Any.hxx>
#include <orv/Type.hxx>
#include <orv/sequence.h>
#include <osl/interlck.h>

namespace com::tav::quor::orv
{
namespace detail
{
[[noreturn]] void throwBadAlloc();
}

// Shares one counted orv_Sequence between copies and gives a copy its own elements only when
// writable access is asked for. Const access reads the shared array directly; getArray, and
// through it the non-const index, begin and end, unshares first. The generic C functions do the
// element work, guided by the sequence type.
template <class E> class Sequence
{
    orv_Sequence* _pSequence;

    static typelib_TypeDescriptionReference* type()
    {
        return TypeOf<Sequence<E>>::get().getTypeLibType();
    }
    // For constructors only: _pSequence is overwritten without releasing anything it held.
    void construct(const E* pElements, sal_Int32 nLen)
    {
        if (!orv_type_sequence_construct(&_pSequence, type(), const_cast<E*>(pElements), nLen,
                                         detail::cppAcquire))
            detail::throwBadAlloc();
    }

public:
    using ElementType = E;

    Sequence() { construct(nullptr, 0); }
    Sequence(const Sequence& rSeq) noexcept : _pSequence(rSeq._pSequence)
    {
        // Copying costs one atomic increment, whatever the length; no element is touched.
        osl_atomic_increment(&_pSequence->nRefCount);
    }
    Sequence(const E* pElements, sal_Int32 nLen) { construct(pElements, nLen); }
    explicit Sequence(sal_Int32 nLen) { construct(nullptr, nLen); }
    Sequence(std::initializer_list<E> aInit)
    {
        construct(aInit.begin(), static_cast<sal_Int32>(aInit.size()));
    }
    // Takes over pSequence's reference.
    Sequence(orv_Sequence* pSequence, sal_NoAcquire) noexcept : _pSequence(pSequence) {}
    ~Sequence() { orv_type_sequence_release(_pSequence, type(), detail::cppRelease); }

    Sequence& operator=(const Sequence& rSeq)
    {
        orv_type_sequence_assign(&_pSequence, rSeq._pSequence, type(), detail::cppRelease);
        return *this;
    }

    sal_Int32 getLength() const noexcept { return _pSequence->nElements; }
    bool hasElements() const noexcept { return _pSequence->nElements > 0; }
    const E* getConstArray() const noexcept
    {
        return reinterpret_cast<const E*>(_pSequence->elements);
    }
    // Writable access: unshares the elements first.
    E* getArray()
    {
        // Unsharing can move this sequence to a new array, so pointers fetched earlier may belong
        // to the other copies. Fetch the pointer again after copying the sequence, since a write
        // through the old one would show in both.
        if (!orv_type_sequence_reference2One(&_pSequence, type(), detail::cppAcquire,
                                             detail::cppRelease))
            detail::throwBadAlloc();
        return reinterpret_cast<E*>(_pSequence->elements);
    }
    // nIndex is not checked and must lie in 0 to getLength() - 1.
    const E& operator[](sal_Int32 nIndex) const noexcept { return getConstArray()[nIndex]; }
    // Even a mere read through a non-const sequence unshares. In loops, call getArray once or use
    // getConstArray.
    E& operator[](sal_Int32 nIndex) { return getArray()[nIndex]; }

    const E* begin() const noexcept { return getConstArray(); }
    const E* end() const noexcept { return getConstArray() + getLength(); }
    E* begin() { return getArray(); }
    E* end() { return getArray() + getLength(); }

    // Grows (default elements) or shrinks, keeping the leading elements.
    void realloc(sal_Int32 nSize)
    {
        if (!orv_type_sequence_realloc(&_pSequence, type(), nSize, detail::cppAcquire,
                                       detail::cppRelease))
            detail::throwBadAlloc();
    }

    bool operator==(const Sequence& rSeq) const
    {
        // Copies that still share their array are equal without comparing elements.
        if (_pSequence == rSeq._pSequence)
            return true;
        // A Sequence is just its one pointer, so its own address serves as the address of a
        // sequence value.
        return orv_type_equalData(const_cast<Sequence*>(this), type(), const_cast<Sequence*>(&rSeq),
                                  type(), detail::cppQueryInterface, detail::cppRelease) != 0;
    }
    bool operator!=(const Sequence& rSeq) const { return !operator==(rSeq); }

    orv_Sequence* get() const noexcept { return _pSequence; }
};

} // namespace com::tav::quor::orv
