// The stored names of transition types and subtypes, both ways.
#include <odfio/transitionnames.hxx>

#include <com/tav/quor/animations/TransitionSubType.hxx>
#include <com/tav/quor/animations/TransitionType.hxx>

namespace odfio
{
namespace
{
namespace animations = com::tav::quor::animations;

// Looks up transition types and subtypes in two tables, from number to name and from name to
// number. The public functions pick a table and leave the linear search to nameOf or valueOf, so
// the first matching row wins in both directions.
struct TransitionName
{
    sal_Int16 nValue;
    const char* pName;
};
#include "transitionnames.inc"

template <std::size_t N> const char* nameOf(const TransitionName (&rTable)[N], sal_Int16 nValue)
{
    for (const TransitionName& r : rTable)
        if (r.nValue == nValue)
            return r.pName;
    return nullptr;
}

// On failure rValue keeps what the caller put there, so the returned bool must be tested before
// the value is used.
template <std::size_t N>
bool valueOf(const TransitionName (&rTable)[N], std::string_view aName, sal_Int16& rValue)
{
    for (const TransitionName& r : rTable)
        if (aName == r.pName)
        {
            rValue = r.nValue;
            return true;
        }
    return false;
}
} // namespace

const char* TransitionTypeName(sal_Int16 nType)
{
    return nameOf(TRANSITION_TYPE_NAMES, nType);
}

const char* TransitionSubtypeName(sal_Int16 nSubtype)
{
    return nameOf(TRANSITION_SUBTYPE_NAMES, nSubtype);
}

bool TransitionTypeValue(std::string_view aName, sal_Int16& rValue)
{
    return valueOf(TRANSITION_TYPE_NAMES, aName, rValue);
}

bool TransitionSubtypeValue(std::string_view aName, sal_Int16& rValue)
{
    return valueOf(TRANSITION_SUBTYPE_NAMES, aName, rValue);
}
} // namespace odfio
