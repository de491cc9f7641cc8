// Encodes bitmaps as JPEG through libjpeg, refusing sizes that would end the process.
#include <uitools/jpegwriter.hxx>

#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

bool EncodeBitmapToJPEG(Bitmap& rBitmap, int nQuality, std::vector<sal_uInt8>& rOut)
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
    jpeg_set_quality(&aInfo, std::clamp(nQuality, 1, 100), TRUE);
    jpeg_start_compress(&aInfo, TRUE);
    std::vector<JSAMPLE> aRow(std::size_t(nWidth) * 3);
    // A true-colour row already holds red, green and blue of each pixel in turn: handed over as
    // it is (libjpeg only reads it).
    const bool bRgbRows = pAccess->GetBitCount() == 24;
    for (long y = 0; y < nHeight; ++y)
    {
        if (bRgbRows)
        {
            JSAMPROW pRow = const_cast<JSAMPLE*>(pAccess->GetScanline(y));
            jpeg_write_scanlines(&aInfo, &pRow, 1);
            continue;
        }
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
