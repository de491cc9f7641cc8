// Breaks a text into the lines it takes in a width on a device.
#ifndef GUIKIT_SRC_TEXTLAYOUT_HXX
#define GUIKIT_SRC_TEXTLAYOUT_HXX

#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <utility>
#include <vector>

class OutputDevice;

namespace guikit
{
// The lines of a text drawn into a width with TEXT_DRAW_* style bits, measured on the device.
std::vector<std::pair<sal_Int32, sal_Int32>> breakLineRanges(const OutputDevice& rDev,
                                                             const rtl::OUString& rStr, long nWidth,
                                                             sal_uInt16 nStyle);
std::vector<rtl::OUString> breakLines(const OutputDevice& rDev, const rtl::OUString& rStr,
                                      long nWidth, sal_uInt16 nStyle);
} // namespace guikit

#endif
