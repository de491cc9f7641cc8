// The framework's command ids that every module's shells run and answer the same way.

#pragma once

#include <sal/types.h>

inline constexpr sal_uInt16 SID_REDO = 5700;
inline constexpr sal_uInt16 SID_UNDO = 5701;
inline constexpr sal_uInt16 SID_CUT = 5710;
inline constexpr sal_uInt16 SID_COPY = 5711;
inline constexpr sal_uInt16 SID_PASTE = 5712;
inline constexpr sal_uInt16 SID_GETUNDOSTRINGS = 10923;
inline constexpr sal_uInt16 SID_GETREDOSTRINGS = 10924;
