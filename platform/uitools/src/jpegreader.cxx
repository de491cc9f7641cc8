// JPEG decoding through libjpeg. libjpeg reports a damaged file by calling its error handler,
// which by default ends the process; here it jumps back and the decoding fails.
#include <uitools/jpegreader.hxx>

#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace
{
constexpr JDIMENSION MAX_SIDE = 8192;
constexpr unsigned long MAX_PIXELS = 1UL << 25;

struct ErrorManager
{
    jpeg_error_mgr aBase;
    std::jmp_buf aJump;
};

[[noreturn]] void errorExit(j_common_ptr pInfo)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(pInfo->err)->aJump, 1);
}

void noMessage(j_common_ptr) {}

// The pixels as rows of red, green and blue. Nothing with a destructor is made in this frame
// after the jump target, which a failure returns to.
bool decodeRows(const sal_uInt8* pData, std::size_t nLength, std::vector<sal_uInt8>& rPixels,
                JDIMENSION& rWidth, JDIMENSION& rHeight)
{
    jpeg_decompress_struct aInfo;
    ErrorManager aErrors;
    aInfo.err = jpeg_std_error(&aErrors.aBase);
    aErrors.aBase.error_exit = errorExit;
    aErrors.aBase.output_message = noMessage;
    if (setjmp(aErrors.aJump))
    {
        jpeg_destroy_decompress(&aInfo);
        return false;
    }
    jpeg_create_decompress(&aInfo);
    jpeg_mem_src(&aInfo, pData, static_cast<unsigned long>(nLength));
    jpeg_read_header(&aInfo, TRUE);
    if (aInfo.image_width == 0 || aInfo.image_height == 0 || aInfo.image_width > MAX_SIDE ||
        aInfo.image_height > MAX_SIDE ||
        static_cast<unsigned long>(aInfo.image_width) * aInfo.image_height > MAX_PIXELS)
    {
        jpeg_destroy_decompress(&aInfo);
        return false;
    }
    aInfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&aInfo);
    rWidth = aInfo.output_width;
    rHeight = aInfo.output_height;
    rPixels.assign(std::size_t(rWidth) * rHeight * 3, 0);
    while (aInfo.output_scanline < aInfo.output_height)
    {
        JSAMPROW pRow = rPixels.data() + std::size_t(aInfo.output_scanline) * rWidth * 3;
        jpeg_read_scanlines(&aInfo, &pRow, 1);
    }
    jpeg_finish_decompress(&aInfo);
    jpeg_destroy_decompress(&aInfo);
    return true;
}
} // namespace

bool DecodeJPEGToBitmap(const sal_uInt8* pData, std::size_t nLength, Bitmap& rBitmap)
{
    if (!pData || nLength == 0)
        return false;
    std::vector<sal_uInt8> aPixels;
    JDIMENSION nWidth = 0, nHeight = 0;
    if (!decodeRows(pData, nLength, aPixels, nWidth, nHeight))
        return false;
    Bitmap aBitmap(Size(long(nWidth), long(nHeight)), 24);
    {
        Bitmap::ScopedWriteAccess pAccess(aBitmap);
        if (!pAccess)
            return false;
        const sal_uInt8* p = aPixels.data();
        for (JDIMENSION y = 0; y < nHeight; ++y)
            for (JDIMENSION x = 0; x < nWidth; ++x, p += 3)
                pAccess->SetPixel(long(y), long(x), BitmapColor(p[0], p[1], p[2]));
    }
    rBitmap = aBitmap;
    return true;
}
