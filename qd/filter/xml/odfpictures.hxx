#pragma once
// Pictures the package holds itself in its picture folder: written once for equal bitmaps,
// found by the href that names them, decoded when read.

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

/** The picture an href names ("Pictures/1.png", "./Pictures/1.png"), or null. */
const odfio::PackagePicture* FindPackagePicture(const std::vector<odfio::PackagePicture>& rPictures,
                                                std::string_view aHref);

/** The PNG or JPEG picture an href names, decoded; false when the package has none of that
    name or its data is no picture. */
bool DecodePackagePicture(const std::vector<odfio::PackagePicture>& rPictures,
                          std::string_view aHref, Bitmap& rBitmap);

} // namespace qd::odf
