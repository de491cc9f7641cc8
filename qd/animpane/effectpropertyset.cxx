// The property set of the effect options and the merge of the selected effects' values.

#include <animpane/effectpropertyset.hxx>

namespace qd
{
namespace orv = com::tav::quor::orv;

void EffectPropertySet::SetPropertyDefaultValue(sal_Int32 nHandle, const orv::Any& rValue)
{
    maEntries[nHandle] = Entry{rValue, STLPropertyState_DEFAULT};
}

void EffectPropertySet::SetPropertyValue(sal_Int32 nHandle, const orv::Any& rValue)
{
    const auto it = maEntries.find(nHandle);
    // A handle without a default is dropped silently, so a new property needs its default entry
    // before a value can stick.
    if (it == maEntries.end())
        return;
    it->second.aValue = rValue;
    it->second.eState = STLPropertyState_DIRECT;
}

orv::Any EffectPropertySet::GetPropertyValue(sal_Int32 nHandle) const
{
    const auto it = maEntries.find(nHandle);
    return it == maEntries.end() ? orv::Any() : it->second.aValue;
}

EffectPropertyState EffectPropertySet::GetPropertyState(sal_Int32 nHandle) const
{
    const auto it = maEntries.find(nHandle);
    // Counting a missing handle as ambiguous makes AddPropertyValue leave it alone, and callers
    // asking for a direct value skip it.
    return it == maEntries.end() ? STLPropertyState_AMBIGUOUS : it->second.eState;
}

void EffectPropertySet::SetPropertyState(sal_Int32 nHandle, EffectPropertyState eState)
{
    if (const auto it = maEntries.find(nHandle); it != maEntries.end())
        it->second.eState = eState;
}

void AddPropertyValue(EffectPropertySet& rSet, sal_Int32 nHandle, const orv::Any& rValue)
{
    // Durations of 2, 2 and 3 take the handle from default to direct, keep it there, then make it
    // ambiguous. The value stays at the first one, 2, so readers must check the state before using
    // it. Ambiguous is final here: later equal values do not undo it.
    switch (rSet.GetPropertyState(nHandle))
    {
    case STLPropertyState_DEFAULT:
        rSet.SetPropertyValue(nHandle, rValue);
        break;
    case STLPropertyState_DIRECT:
        if (rSet.GetPropertyValue(nHandle) != rValue)
            rSet.SetPropertyState(nHandle, STLPropertyState_AMBIGUOUS);
        break;
    case STLPropertyState_AMBIGUOUS:
        break;
    }
}
} // namespace qd
