// Pictures the package holds itself in its picture folder: written once for equal bitmaps,
// found by the href that names them, decoded when read.
#pragma once

#include <odfio/presdoc.hxx>

#include <guikit/bitmap.hxx>

#include <string>
#include <string_view>
#include <vector>

namespace qd::odf
{

/** The bitmap as a PNG of the package's picture folder, sharing the file of an equal one that
    is there already; its path ("Pictures/1.png"), or empty for a bitmap that is none. */
std::string StorePackagePicture(const Bitmap& rBitmap,
                                std::vector<odfio::PackagePicture>& rPictures);

/** A picture file the toolkit cannot draw, kept as it is under a name of its media type's
    extension (image/x-wmf, image/x-emf, image/x-pict), sharing the file of equal bytes; its
    path, or empty for a media type of none of these. */
std::string StoreNativePicture(const std::vector<sal_uInt8>& rData, std::string_view aMediaType,
                               std::vector<odfio::PackagePicture>& rPictures);

/** The media type of a picture the package keeps that the toolkit cannot draw: as the manifest
    gives it, else by its name's extension; empty for any other picture. */
std::string NativePictureMediaType(const odfio::PackagePicture& rPicture);

/** The picture an href names ("Pictures/1.png", "./Pictures/1.png"), or null. */
const odfio::PackagePicture* FindPackagePicture(const std::vector<odfio::PackagePicture>& rPictures,
                                                std::string_view aHref);

/** The PNG or JPEG picture an href names, decoded; false when the package has none of that
    name or its data is no picture. */
bool DecodePackagePicture(const std::vector<odfio::PackagePicture>& rPictures,
                          std::string_view aHref, Bitmap& rBitmap);

} // namespace qd::odf
