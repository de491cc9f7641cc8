// A bitmap as a device-independent bitmap, and a metafile in the Windows metafile format: what
// other programs take as a page's preview.
#ifndef GUIKIT_WMFWRITE_HXX
#define GUIKIT_WMFWRITE_HXX

#include <sal/types.h>

#include <vector>

class Bitmap;
class GDIMetaFile;

namespace guikit
{
// The bitmap as a 24-bit uncompressed device-independent bitmap: its information header and
// its rows bottom up, each padded to four bytes; with the file header ("BM") first when asked.
// Empty for an empty bitmap.
std::vector<sal_uInt8> WriteDIB(const Bitmap& rBitmap, bool bFileHeader);

// The metafile as a placeable Windows metafile over its preferred area, in hundredths of a
// millimetre (2540 to the inch): its picture drawn at 96 pixels to the inch as one stretched
// bitmap. Empty for a metafile without a preferred size, or one too large for the format's
// 16-bit extents (beyond 32767 units).
std::vector<sal_uInt8> WriteWMF(const GDIMetaFile& rMtf);
} // namespace guikit

#endif
