// Decoders for the substitute pictures of an EPS file: its TIFF preview and the PNG that
// outside converters write. The toolkit has no metafile reader for WMF or EMF, so those never
// decode and the next source of a substitute is tried.

#pragma once

#include <guikit/bitmap.hxx>
#include <guikit/gdimtf.hxx>
#include <sal/types.h>

namespace epsdecode
{

/** A TIFF (any layout libtiff reads) as a 24-bit bitmap; false for bad or oversized data. */
bool importTiff(const sal_uInt8* pData, sal_Size nSize, Bitmap& rBmp);

/** A PNG as a 24-bit bitmap (transparency laid on white); its pHYs resolution gives the
    preferred size in hundredths of a millimetre. */
bool importPng(const sal_uInt8* pData, sal_Size nSize, Bitmap& rBmp);

/** Enhanced metafiles are not read by the toolkit: always false. */
bool importEmf(const sal_uInt8* pData, sal_Size nSize, GDIMetaFile& rMtf);

} // namespace epsdecode
