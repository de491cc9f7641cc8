// The bits of the export's options word, which the presentation module's binary filter builds
// from the filter options and the export library acts on.
#pragma once

#include <sal/types.h>

namespace pptshapes
{
// Embedded objects converted to the other suite's kinds: formula, text, spreadsheet and
// presentation objects.
inline constexpr sal_uInt32 EXPORT_MATH_TO_MATHTYPE = 0x1;
inline constexpr sal_uInt32 EXPORT_WRITER_TO_WORD = 0x2;
inline constexpr sal_uInt32 EXPORT_CALC_TO_EXCEL = 0x4;
inline constexpr sal_uInt32 EXPORT_IMPRESS_TO_POWERPOINT = 0x8;
// The file carries a preview: the first slide's picture as the summary's thumbnail.
inline constexpr sal_uInt32 EXPORT_PREVIEW = 0x8000;
} // namespace pptshapes
