// Where a device's DrawText breaks a text into lines, for those who place a caret or measure
// what they draw.

#pragma once

#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <utility>
#include <vector>

class OutputDevice;

namespace guikit
{
/** The lines of the text drawn into the width with the TEXT_DRAW_* style bits in the device's
    font, as DrawText breaks them: where each starts in the text and how many characters it
    shows. */
std::vector<std::pair<sal_Int32, sal_Int32>> GetTextLineRanges(const OutputDevice& rDev,
                                                               const rtl::OUString& rStr,
                                                               long nWidth, sal_uInt16 nStyle);
} // namespace guikit
