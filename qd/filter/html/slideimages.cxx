// The slide images of the HTML export: the slide painted by the preview renderer at the pixel
// size and encoded as PNG (guikit) or JPEG (uitools). GIF needs a palette encoder the module
// does not have; asking for it fails with that reason.
#include <filter/html/htmlex.hxx>

#include <docmodel/qdpage.hxx>
#include <viewshell/previewrenderer.hxx>

#include <guikit/bitmapex.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/winrender.hxx>
#include <storagekit/storageerror.hxx>
#include <storagekit/zipstorage.hxx>
#include <uitools/jpegwriter.hxx>

namespace qd
{
bool WriteSlideImage(const QdPage& rSlide, int nWidth, int nHeight, HtmlImageFormat eFormat,
                     sal_Int16 nQuality, const rtl::OUString& rSystemPath, rtl::OUString& rError)
{
    if (eFormat == HtmlImageFormat::Gif)
    {
        rError = u"GIF slide images cannot be written; choose PNG or JPEG";
        return false;
    }
    PreviewRenderer aRenderer(nullptr, false);
    Bitmap aBitmap =
        aRenderer.RenderPage(&rSlide, Size(nWidth, nHeight), rtl::OUString()).GetBitmap();
    if (aBitmap.IsEmpty())
    {
        rError = u"the slide could not be painted (it belongs to no open document)";
        return false;
    }
    std::vector<sal_uInt8> aBytes;
    const bool bEncoded = eFormat == HtmlImageFormat::Png
                              ? EncodeBitmapToPNG(aBitmap, aBytes)
                              : EncodeBitmapToJPEG(aBitmap, nQuality < 0 ? 75 : nQuality, aBytes);
    if (!bEncoded)
    {
        rError = u"the slide image could not be encoded";
        return false;
    }
    try
    {
        QotWriteFileSafely(std::string(rSystemPath.toUtf8().view()), aBytes);
    }
    catch (const QotStorageError& e)
    {
        rError = rtl::OUString::fromUtf8(e.what());
        return false;
    }
    return true;
}

} // namespace qd
