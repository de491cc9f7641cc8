// The slide images of the HTML export: the slide painted by the preview renderer at the pixel
// size and encoded as PNG (guikit), JPEG (uitools) or GIF (the graphic filter's GIF export).
#include <filter/html/htmlex.hxx>

#include <docmodel/qdpage.hxx>
#include <viewshell/previewrenderer.hxx>

#include <basetools/stream.hxx>
#include <guikit/bitmapex.hxx>
#include <guikit/graphic.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/winrender.hxx>
#include <storagekit/storageerror.hxx>
#include <storagekit/zipstorage.hxx>
#include <uitools/filter.hxx>
#include <uitools/jpegwriter.hxx>

namespace qd
{
// Paints the slide, encodes the bitmap in memory and hands the bytes to QotWriteFileSafely last,
// so that call is reached only with a complete image. Each return of false sets rError first; on
// success rError is left as the caller passed it.
bool WriteSlideImage(const QdPage& rSlide, int nWidth, int nHeight, HtmlImageFormat eFormat,
                     sal_Int16 nQuality, const rtl::OUString& rSystemPath, rtl::OUString& rError)
{
    PreviewRenderer aRenderer(nullptr, false);
    Bitmap aBitmap =
        aRenderer.RenderPage(&rSlide, Size(nWidth, nHeight), rtl::OUString()).GetBitmap();
    if (aBitmap.IsEmpty())
    {
        rError = u"the slide could not be painted (it belongs to no open document)";
        return false;
    }
    std::vector<sal_uInt8> aBytes;
    bool bEncoded = false;
    // A negative nQuality stands for no choice and becomes 75 for JPEG: -1 encodes at 75, while 0
    // is passed on as 0. PNG and GIF ignore the quality.
    if (eFormat == HtmlImageFormat::Gif)
    {
        GraphicFilter* pFilter = GetGrfFilter();
        // A missing filter object and a filter without GIF support both end as
        // GRFILTER_FORMAT_NOTFOUND, so the one test below covers the two cases before pFilter is
        // used.
        const sal_uInt16 nFormat =
            pFilter ? pFilter->GetExportFormatNumberForShortName(u"gif") : GRFILTER_FORMAT_NOTFOUND;
        if (nFormat == GRFILTER_FORMAT_NOTFOUND)
        {
            rError = u"GIF slide images need the GIF export filter, which is not installed";
            return false;
        }
        QvMemoryStream aStream;
        bEncoded = pFilter->ExportGraphic(Graphic(BitmapEx(aBitmap)), rSystemPath, aStream, nFormat,
                                          nullptr) == GRFILTER_OK;
        aStream.Flush();
        // The stream owns this memory, so the bytes are copied into aBytes while aStream still
        // exists.
        const auto* pBytes = static_cast<const sal_uInt8*>(aStream.GetData());
        if (bEncoded)
            aBytes.assign(pBytes, pBytes + aStream.GetEndOfData());
    }
    else
        bEncoded = eFormat == HtmlImageFormat::Png
                       ? EncodeBitmapToPNG(aBitmap, aBytes)
                       : EncodeBitmapToJPEG(aBitmap, nQuality < 0 ? 75 : nQuality, aBytes);
    if (!bEncoded)
    {
        rError = u"the slide image could not be encoded";
        return false;
    }
    // Storage errors arrive as exceptions; they are turned into the same false and message as the
    // other failures.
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
