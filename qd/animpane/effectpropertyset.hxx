// The settings of the selected effects as the effect options dialog shows them: numbered
// properties, each with a value and whether it is a default, set, or differs between the
// effects.
#pragma once

#include <orv/Any.hxx>

#include <map>

namespace qd
{
/** The properties of the set. */
enum EffectHandle : sal_Int32
{
    nHandleHasAfterEffect = 1,
    nHandleIterateType = 2,
    nHandleIterateInterval = 3,
    nHandleStart = 4,
    nHandleBegin = 5,
    nHandleDuration = 6,
    nHandleRepeat = 7,
    nHandleRewind = 8,
    nHandleEnd = 9,
    nHandleAfterEffectOnNextEffect = 10,
    nHandleDimColor = 11,
    nHandleMaxParaDepth = 12,
    nHandlePresetId = 13,
    nHandleProperty1Type = 14,
    nHandleProperty1Value = 15,
    nHandleProperty2Type = 16,
    nHandleProperty2Value = 17,
    nHandleAccelerate = 18,
    nHandleDecelerate = 19,
    nHandleAutoReverse = 20,
    nHandleTrigger = 21,
    nHandleHasText = 22,
    nHandleTextGrouping = 23,
    nHandleAnimateForm = 24,
    nHandleTextGroupingAuto = 25,
    nHandleTextReverse = 26,
    nHandleCurrentPage = 27,
    nHandleSoundURL = 28,
    nHandleSoundVolume = 29,
    nHandleSoundEndAfterSlide = 30,
    nHandleCommand = 31,
    nHandleHasVisibleShape = 32
};

enum EffectPropertyState : sal_Int32
{
    STLPropertyState_DEFAULT = 0,
    STLPropertyState_DIRECT = 1,
    STLPropertyState_AMBIGUOUS = 3
};

class EffectPropertySet
{
public:
    /** Adds or replaces the entry, as a default. */
    void SetPropertyDefaultValue(sal_Int32 nHandle, const com::tav::quor::orv::Any& rValue);
    /** Only for a handle of the set: the value, set directly. */
    void SetPropertyValue(sal_Int32 nHandle, const com::tav::quor::orv::Any& rValue);
    /** Void for a handle the set lacks. */
    com::tav::quor::orv::Any GetPropertyValue(sal_Int32 nHandle) const;
    /** Ambiguous for a handle the set lacks. */
    EffectPropertyState GetPropertyState(sal_Int32 nHandle) const;
    void SetPropertyState(sal_Int32 nHandle, EffectPropertyState eState);

private:
    struct Entry
    {
        com::tav::quor::orv::Any aValue;
        EffectPropertyState eState = STLPropertyState_DEFAULT;
    };
    std::map<sal_Int32, Entry> maEntries;
};

/** Merges the value of one more effect: the first sets it, a differing one makes the handle
    ambiguous. */
void AddPropertyValue(EffectPropertySet& rSet, sal_Int32 nHandle,
                      const com::tav::quor::orv::Any& rValue);
} // namespace qd
