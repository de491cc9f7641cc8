// The commands of the draw view shell's rulers and status bar fields that its files share.
#pragma once

#include <shapekit/rulritem.hxx>

#include <sal/types.h>

namespace qd
{
inline constexpr sal_uInt16 SID_CONTEXT = 5310;
inline constexpr sal_uInt16 SID_RULER_BORDER_DISTANCE = 10084;
inline constexpr sal_uInt16 SID_ATTR_POSITION = 10223;
inline constexpr sal_uInt16 SID_ATTR_SIZE = 10224;
inline constexpr sal_uInt16 SID_RULER_TEXT_RIGHT_TO_LEFT = 10952;
inline constexpr sal_uInt16 SID_STATUS_PAGE = 27086;
inline constexpr sal_uInt16 SID_STATUS_LAYOUT = 27087;
} // namespace qd
