// Helpers over sequences: concatenation, conversion to and from containers, and finding a value.
#pragma once

#include <algorithm>
#include <iterator>

#include <orv/Sequence.hxx>

namespace comphelper
{

/** The elements of all the sequences, in order. */
template <class T, class... Ss>
inline ::com::tav::quor::orv::Sequence<T>
concatSequences(const ::com::tav::quor::orv::Sequence<T>& rFirst, const Ss&... rRest)
{
    ::com::tav::quor::orv::Sequence<T> aRet(rFirst.getLength() + (rRest.getLength() + ... + 0));
    T* pOut = std::copy(rFirst.begin(), rFirst.end(), aRet.getArray());
    ((pOut = std::copy(rRest.begin(), rRest.end(), pOut)), ...);
    (void)pOut;
    return aRet;
}

/** A sequence holding the container's elements, in iteration order. */
template <class C>
inline auto containerToSequence(const C& rContainer)
    -> ::com::tav::quor::orv::Sequence<typename C::value_type>
{
    ::com::tav::quor::orv::Sequence<typename C::value_type> aRet(
        static_cast<sal_Int32>(rContainer.size()));
    std::copy(rContainer.begin(), rContainer.end(), aRet.getArray());
    return aRet;
}

template <class T, std::size_t N>
inline ::com::tav::quor::orv::Sequence<T> containerToSequence(const T (&rArray)[N])
{
    return ::com::tav::quor::orv::Sequence<T>(rArray, static_cast<sal_Int32>(N));
}

/** A container (vector, list, set, ...) holding the sequence's elements. */
template <class C, class T>
inline C sequenceToContainer(const ::com::tav::quor::orv::Sequence<T>& rSeq)
{
    return C(rSeq.begin(), rSeq.end());
}

/** The index of the first element equal to rValue, or -1. */
template <class T, class V>
inline sal_Int32 findValue(const ::com::tav::quor::orv::Sequence<T>& rSeq, const V& rValue)
{
    for (sal_Int32 i = 0; i < rSeq.getLength(); ++i)
        if (rSeq[i] == rValue)
            return i;
    return -1;
}

} // namespace comphelper
