// Pictures the package holds itself.

#include "odfpictures.hxx"

#include <guikit/winrender.hxx>

#include <algorithm>
#include <iterator>
#include <uitools/jpegreader.hxx>

namespace qd::odf
{

// Keeps the package's pictures as entries of path, media type and bytes, and finds them again by
// href. Both storing functions compare contents with the entries already there before they append
// one, so equal pictures share a path, and an empty path returned means nothing was stored. One
// table of native kinds serves both to store pictures that stay undecoded and to recognise them
// later. Decoding looks the entry up first and then picks the decoder from its bytes.
std::string StorePackagePicture(const Bitmap& rBitmap,
                                std::vector<odfio::PackagePicture>& rPictures)
{
    std::vector<sal_uInt8> aPNG;
    if (rBitmap.IsEmpty() || !EncodeBitmapToPNG(rBitmap, aPNG))
        return {};
    const std::string aData(aPNG.begin(), aPNG.end());
    // Equality is judged on the encoded PNG, not on pixels, so sharing depends on equal bitmaps
    // encoding to the same bytes.
    for (const odfio::PackagePicture& r : rPictures)
        if (r.aData == aData)
            return r.aPath;
    odfio::PackagePicture& r = rPictures.emplace_back();
    // The new entry is already counted here: with two pictures in the list, the third becomes
    // "Pictures/3.png".
    r.aPath = "Pictures/" + std::to_string(rPictures.size()) + ".png";
    r.aMediaType = "image/png";
    r.aData = aData;
    return r.aPath;
}

namespace
{
// The pictures the package keeps as they are, by media type and name extension.
struct NativeKind
{
    std::string_view aMediaType, aExtension;
};
constexpr NativeKind NATIVE_KINDS[] = {
    {"image/x-wmf", ".wmf"}, {"image/x-emf", ".emf"}, {"image/x-pict", ".pct"}};
} // namespace

std::string StoreNativePicture(const std::vector<sal_uInt8>& rData, std::string_view aMediaType,
                               std::vector<odfio::PackagePicture>& rPictures)
{
    const auto it =
        std::find_if(std::begin(NATIVE_KINDS), std::end(NATIVE_KINDS),
                     [aMediaType](const NativeKind& r) { return r.aMediaType == aMediaType; });
    if (it == std::end(NATIVE_KINDS) || rData.empty())
        return {};
    const std::string aData(rData.begin(), rData.end());
    // The media type has to match too, because the path's extension follows from it.
    for (const odfio::PackagePicture& r : rPictures)
        if (r.aData == aData && r.aMediaType == aMediaType)
            return r.aPath;
    odfio::PackagePicture& r = rPictures.emplace_back();
    r.aPath = "Pictures/" + std::to_string(rPictures.size()) + std::string(it->aExtension);
    r.aMediaType = std::string(aMediaType);
    r.aData = aData;
    return r.aPath;
}

std::string NativePictureMediaType(const odfio::PackagePicture& rPicture)
{
    // The name decides only when the media type is empty: "a.wmf" listed as image/png gives an
    // empty result. The extension test is case-sensitive.
    for (const NativeKind& r : NATIVE_KINDS)
        if (rPicture.aMediaType == r.aMediaType ||
            (rPicture.aMediaType.empty() && rPicture.aPath.ends_with(r.aExtension)))
            return std::string(r.aMediaType);
    return {};
}

// The result points into the vector, so it must not be used after pictures are added or removed.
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
    // Guards the signature test below, which reads the first two bytes.
    if (!p || p->aData.size() < 4)
        return false;
    const auto* pData = reinterpret_cast<const sal_uInt8*>(p->aData.data());
    // By the data's signature: other programs name their pictures as they like.
    if (pData[0] == 0xFF && pData[1] == 0xD8)
        return DecodeJPEGToBitmap(pData, p->aData.size(), rBitmap);
    return DecodePNGToBitmap(pData, p->aData.size(), rBitmap);
}

} // namespace qd::odf
