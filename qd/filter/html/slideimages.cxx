// The slide images of the HTML export: the slide painted by the preview renderer at the pixel
// size and encoded as PNG (guikit) or JPEG (libjpeg). GIF needs a palette encoder the module
// does not have; asking for it fails with that reason.
#include <filter/html/htmlex.hxx>

#include <docmodel/qdpage.hxx>
#include <viewshell/previewrenderer.hxx>

#include <guikit/bitmapex.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/winrender.hxx>
#include <storagekit/storageerror.hxx>
#include <storagekit/zipstorage.hxx>

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace qd
{
namespace
{
bool encodeJpeg(Bitmap& rBitmap, int nQuality, std::vector<sal_uInt8>& rOut)
{
    BitmapReadAccess* pAccess = rBitmap.AcquireReadAccess();
    if (!pAccess)
        return false;
    const long nWidth = pAccess->Width(), nHeight = pAccess->Height();
    // Out-of-range sizes are libjpeg's fatal errors, which end the process: refuse them here.
    if (nWidth <= 0 || nHeight <= 0 || nWidth > JPEG_MAX_DIMENSION || nHeight > JPEG_MAX_DIMENSION)
    {
        rBitmap.ReleaseAccess(pAccess);
        return false;
    }
    jpeg_compress_struct aInfo;
    jpeg_error_mgr aErrors;
    aInfo.err = jpeg_std_error(&aErrors);
    jpeg_create_compress(&aInfo);
    unsigned char* pBuffer = nullptr;
    unsigned long nSize = 0;
    jpeg_mem_dest(&aInfo, &pBuffer, &nSize);
    aInfo.image_width = JDIMENSION(nWidth);
    aInfo.image_height = JDIMENSION(nHeight);
    aInfo.input_components = 3;
    aInfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&aInfo);
    jpeg_set_quality(&aInfo, nQuality, TRUE);
    jpeg_start_compress(&aInfo, TRUE);
    std::vector<JSAMPLE> aRow(std::size_t(nWidth) * 3);
    for (long y = 0; y < nHeight; ++y)
    {
        for (long x = 0; x < nWidth; ++x)
        {
            const BitmapColor c = pAccess->GetColor(y, x);
            aRow[std::size_t(x) * 3] = c.GetRed();
            aRow[std::size_t(x) * 3 + 1] = c.GetGreen();
            aRow[std::size_t(x) * 3 + 2] = c.GetBlue();
        }
        JSAMPROW pRow = aRow.data();
        jpeg_write_scanlines(&aInfo, &pRow, 1);
    }
    jpeg_finish_compress(&aInfo);
    jpeg_destroy_compress(&aInfo);
    rBitmap.ReleaseAccess(pAccess);
    rOut.assign(pBuffer, pBuffer + nSize);
    std::free(pBuffer);
    return true;
}
} // namespace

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
                              : encodeJpeg(aBitmap, nQuality < 0 ? 75 : nQuality, aBytes);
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
