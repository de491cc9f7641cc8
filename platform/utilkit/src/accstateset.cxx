// The accessible state set helper: states added, removed and tested as bits.
#include <utilkit/accstateset.hxx>

#include <com/tav/quor/lang/IllegalArgumentException.hxx>

#include <vector>

namespace
{
// The range check keeps the shift below the 64 bits of the mask, as a wider shift would be
// undefined. State 3 gives the mask 8.
uint64_t bitOf(sal_Int16 nState)
{
    if (nState < 0 || nState > 63)
        throw com::tav::quor::lang::IllegalArgumentException(u"no such accessible state", nullptr,
                                                             0);
    return uint64_t(1) << nState;
}
} // namespace

namespace utl
{
void AccessibleStateSetHelper::AddState(sal_Int16 nState)
{
    mnStates |= bitOf(nState);
}

// Removing a state that is not set changes nothing, but a number outside 0 to 63 throws, as it
// does in AddState.
void AccessibleStateSetHelper::RemoveState(sal_Int16 nState)
{
    mnStates &= ~bitOf(nState);
}

bool AccessibleStateSetHelper::isEmpty()
{
    return mnStates == 0;
}

// A number outside 0 to 63 is simply not contained, so a query does not throw where adding would.
bool AccessibleStateSetHelper::contains(sal_Int16 nState)
{
    return nState >= 0 && nState <= 63 && (mnStates & (uint64_t(1) << nState)) != 0;
}

// An empty list gives true.
bool AccessibleStateSetHelper::containsAll(const com::tav::quor::orv::Sequence<sal_Int16>& rStates)
{
    for (sal_Int32 i = 0; i < rStates.getLength(); ++i)
        if (!contains(rStates[i]))
            return false;
    return true;
}

// The states come out in ascending order, whatever order they were added in.
com::tav::quor::orv::Sequence<sal_Int16> AccessibleStateSetHelper::getStates()
{
    std::vector<sal_Int16> aStates;
    for (sal_Int16 n = 0; n < 64; ++n)
        if (mnStates & (uint64_t(1) << n))
            aStates.push_back(n);
    return com::tav::quor::orv::Sequence<sal_Int16>(aStates.data(), sal_Int32(aStates.size()));
}
} // namespace utl
