// Pictures the package holds itself.

#include "odfpictures.hxx"

#include <guikit/winrender.hxx>
#include <uitools/jpegreader.hxx>

namespace qd::odf
{

std::string StorePackagePicture(const Bitmap& rBitmap,
                                std::vector<odfio::PackagePicture>& rPictures)
{
    std::vector<sal_uInt8> aPNG;
    if (rBitmap.IsEmpty() || !EncodeBitmapToPNG(rBitmap, aPNG))
        return {};
    const std::string aData(aPNG.begin(), aPNG.end());
    for (const odfio::PackagePicture& r : rPictures)
        if (r.aData == aData)
            return r.aPath;
    odfio::PackagePicture& r = rPictures.emplace_back();
    r.aPath = "Pictures/" + std::to_string(rPictures.size()) + ".png";
    r.aMediaType = "image/png";
    r.aData = aData;
    return r.aPath;
}

const odfio::PackagePicture* FindPackagePicture(const std::vector<odfio::PackagePicture>& rPictures,
                                                std::string_view aHref)
{
    if (aHref.substr(0, 2) == "./")
        aHref.remove_prefix(2);
    for (const odfio::PackagePicture& r : rPictures)
        if (r.aPath == aHref)
            return &r;
    return nullptr;
}

bool DecodePackagePicture(const std::vector<odfio::PackagePicture>& rPictures,
                          std::string_view aHref, Bitmap& rBitmap)
{
    const odfio::PackagePicture* p = FindPackagePicture(rPictures, aHref);
    if (!p || p->aData.size() < 4)
        return false;
    const auto* pData = reinterpret_cast<const sal_uInt8*>(p->aData.data());
    // By the data's signature: other programs name their pictures as they like.
    if (pData[0] == 0xFF && pData[1] == 0xD8)
        return DecodeJPEGToBitmap(pData, p->aData.size(), rBitmap);
    return DecodePNGToBitmap(pData, p->aData.size(), rBitmap);
}

} // namespace qd::odf
