// The commands and item ids of the old-style object effects and click actions, which the
// object effect dialog and the functions that apply its settings share.
#pragma once

#include <sal/types.h>

namespace qd
{
inline constexpr sal_uInt16 SID_ANIMATION_EFFECTS = 27063;      // "AnimationEffects"
inline constexpr sal_uInt16 SID_INSERT_ANIMATION_PARAM = 27531; // "InsertAnimationWithParam"
inline constexpr sal_uInt16 ID_VAL_ANIMATION_KIND = 27532;      // argument: the kind
inline constexpr sal_uInt16 ID_VAL_ANIMATION_URL = 27533;       // argument: the URL
// The settings' items.
inline constexpr sal_uInt16 ATTR_ANIMATION_ACTIVE = 28297;
inline constexpr sal_uInt16 ATTR_ANIMATION_EFFECT = 28298;
inline constexpr sal_uInt16 ATTR_ANIMATION_SPEED = 28299;
inline constexpr sal_uInt16 ATTR_ANIMATION_INVISIBLE = 28300;
inline constexpr sal_uInt16 ATTR_ANIMATION_FADEOUT = 28301;
inline constexpr sal_uInt16 ATTR_ANIMATION_COLOR = 28302;
inline constexpr sal_uInt16 ATTR_ANIMATION_SOUNDON = 28303;
inline constexpr sal_uInt16 ATTR_ANIMATION_SOUNDFILE = 28304;
inline constexpr sal_uInt16 ATTR_ANIMATION_PLAYFULL = 28305;
inline constexpr sal_uInt16 ATTR_ANIMATION_TEXTEFFECT = 28307;
inline constexpr sal_uInt16 ATTR_ACTION = 28308;
inline constexpr sal_uInt16 ATTR_ACTION_EFFECT = 28309;
inline constexpr sal_uInt16 ATTR_ACTION_EFFECTSPEED = 28310;
inline constexpr sal_uInt16 ATTR_ACTION_FILENAME = 28311;
inline constexpr sal_uInt16 ATTR_ACTION_SOUNDON = 28312;
inline constexpr sal_uInt16 ATTR_ACTION_PLAYFULL = 28313;
inline constexpr sal_uInt16 ATTR_ANIMATION_START = ATTR_ANIMATION_ACTIVE;
inline constexpr sal_uInt16 ATTR_ACTION_END = ATTR_ACTION_PLAYFULL;
} // namespace qd
