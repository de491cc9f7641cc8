// Photo CD import: one of the three uncompressed resolutions of an image pack, PhotoYCC to RGB.

#include <basetools/stream.hxx>
#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/graphic.hxx>
#include <sal/types.h>
#include <uitools/FilterConfigItem.hxx>
#include <uitools/fltcall.hxx>

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{

constexpr sal_uInt64 PCD_SIGNATURE_POS = 2048;
constexpr sal_uInt64 PCD_ORIENTATION_POS = 194635;

struct Resolution
{
    long nWidth, nHeight;
    sal_uInt64 nDataPos;
};

constexpr Resolution RESOLUTIONS[3] = {
    {192, 128, 8192},
    {384, 256, 47104},
    {768, 512, 196608},
};

// One block: two luminance rows and one row of each chrominance (the extra byte repeats the
// last one, so that odd columns can average with their right neighbour).
struct Block
{
    std::vector<sal_uInt8> aLum1, aLum2, aC1, aC2;

    explicit Block(long nWidth)
        : aLum1(nWidth), aLum2(nWidth), aC1(nWidth / 2 + 1), aC2(nWidth / 2 + 1)
    {
    }

    bool Read(QvStream& rStream, long nWidth)
    {
        const sal_Size nHalf = sal_Size(nWidth / 2);
        if (rStream.Read(aLum1.data(), nWidth) != sal_Size(nWidth) ||
            rStream.Read(aLum2.data(), nWidth) != sal_Size(nWidth) ||
            rStream.Read(aC1.data(), nHalf) != nHalf || rStream.Read(aC2.data(), nHalf) != nHalf)
            return false;
        aC1[nHalf] = aC1[nHalf - 1];
        aC2[nHalf] = aC2[nHalf - 1];
        return true;
    }
};

sal_uInt8 clamp8(sal_Int32 v)
{
    return sal_uInt8(std::clamp<sal_Int32>(v, 0, 255));
}

// The orientation byte's two low bits: how the stored image is turned into the bitmap.
enum class Rotation : sal_uInt8
{
    None = 0,
    QuarterLeft = 1, // the first stored row becomes the first column, read upwards
    HalfTurn = 2,
    QuarterRight = 3
};

// A chrominance value at column x of the block's row nRow: odd columns lie between two samples,
// and the second row lies halfway to the next block.
sal_Int32 chromaAt(const std::vector<sal_uInt8>& rCur, const std::vector<sal_uInt8>& rNext,
                   int nRow, long x)
{
    const std::size_t k = std::size_t(x / 2);
    if (nRow == 0)
        return (x & 1) ? (rCur[k] + rCur[k + 1]) >> 1 : rCur[k];
    if ((x & 1) == 0)
        return (rCur[k] + rNext[k]) >> 1;
    return (rCur[k] + rCur[k + 1] + rNext[k] + rNext[k + 1]) >> 2;
}

// PhotoYCC to RGB in 16.16 fixed point.
BitmapColor rgbOfYcc(sal_uInt8 nLum, sal_Int32 nC1, sal_Int32 nC2)
{
    const sal_Int32 nY = sal_Int32(nLum) * 89024;
    const sal_Int32 c1 = nC1 - 156, c2 = nC2 - 137;
    const sal_Int32 r = (nY + c2 * 119374 + 32768) >> 16;
    const sal_Int32 g = (nY - c2 * 60761 - c1 * 28198 + 32768) >> 16;
    const sal_Int32 b = (nY + c1 * 145352 + 32768) >> 16;
    return BitmapColor(clamp8(r), clamp8(g), clamp8(b));
}

class PCDReader
{
public:
    explicit PCDReader(QvStream& rStream) : mrStream(rStream) {}
    bool Read(Graphic& rGraphic, sal_Int32 nResolution);

private:
    bool ReadBlocks(BitmapWriteAccess& rAcc);

    QvStream& mrStream;
    Rotation meRotation = Rotation::None;
    Resolution maRes{};
};

bool PCDReader::ReadBlocks(BitmapWriteAccess& rAcc)
{
    const long nWidth = maRes.nWidth, nHeight = maRes.nHeight;
    Block aCur(nWidth), aNext(nWidth);
    mrStream.Seek(maRes.nDataPos);
    if (!aCur.Read(mrStream, nWidth))
        return false;
    auto store = [&](long y, long x, const BitmapColor& rColor)
    {
        switch (meRotation)
        {
        case Rotation::None:
            rAcc.SetPixel(y, x, rColor);
            break;
        case Rotation::QuarterLeft:
            rAcc.SetPixel(nWidth - 1 - x, y, rColor);
            break;
        case Rotation::HalfTurn:
            rAcc.SetPixel(nHeight - 1 - y, nWidth - 1 - x, rColor);
            break;
        case Rotation::QuarterRight:
            rAcc.SetPixel(x, nHeight - 1 - y, rColor);
            break;
        }
    };
    for (long nBlock = 0; nBlock < nHeight / 2; ++nBlock)
    {
        if (nBlock + 1 < nHeight / 2)
        {
            if (!aNext.Read(mrStream, nWidth))
                return false;
        }
        else
        {
            aNext.aC1 = aCur.aC1;
            aNext.aC2 = aCur.aC2;
        }
        for (int j = 0; j < 2; ++j)
        {
            const std::vector<sal_uInt8>& rLum = j == 0 ? aCur.aLum1 : aCur.aLum2;
            for (long x = 0; x < nWidth; ++x)
                store(2 * nBlock + j, x,
                      rgbOfYcc(rLum[x], chromaAt(aCur.aC1, aNext.aC1, j, x),
                               chromaAt(aCur.aC2, aNext.aC2, j, x)));
        }
        std::swap(aCur, aNext);
        if (mrStream.GetError())
            return false;
    }
    return true;
}

bool PCDReader::Read(Graphic& rGraphic, sal_Int32 nResolution)
{
    if (mrStream.GetError())
        return false;
    char aSig[7] = {};
    mrStream.Seek(PCD_SIGNATURE_POS);
    if (mrStream.Read(aSig, 7) != 7 || std::memcmp(aSig, "PCD_IPI", 7) != 0)
        return false;
    mrStream.Seek(PCD_ORIENTATION_POS);
    sal_uInt8 nOrientation = 0;
    mrStream >> nOrientation;
    if (mrStream.IsEof() || mrStream.GetError())
        return false;
    meRotation = Rotation(nOrientation & 3);
    maRes = RESOLUTIONS[nResolution == 0 ? 0 : nResolution == 1 ? 1 : 2];

    // The whole image must be in the file: 1.5 bytes per pixel from the data position.
    const sal_uInt64 nEnd = maRes.nDataPos + sal_uInt64(maRes.nWidth) * maRes.nHeight * 3 / 2;
    if (mrStream.Seek(STREAM_SEEK_TO_END) < nEnd)
        return false;

    const bool bTurned =
        meRotation == Rotation::QuarterLeft || meRotation == Rotation::QuarterRight;
    Bitmap aBmp(bTurned ? Size(maRes.nHeight, maRes.nWidth) : Size(maRes.nWidth, maRes.nHeight),
                24);
    {
        Bitmap::ScopedWriteAccess pAcc(aBmp);
        // A partly decoded picture is no result: the caller's graphic stays as it was.
        if (!pAcc || !ReadBlocks(*pAcc.get()))
            return false;
    }
    rGraphic = Graphic(aBmp);
    return true;
}

} // namespace

extern "C" SAL_DLLPUBLIC_EXPORT sal_Bool GraphicImport(QvStream& rStream, Graphic& rGraphic,
                                                       FilterConfigItem* pConfigItem)
{
    sal_Int32 nResolution = 2;
    if (pConfigItem)
        nResolution = pConfigItem->ReadInt32(rtl::OUString("Resolution"), 2);
    PCDReader aReader(rStream);
    return aReader.Read(rGraphic, nResolution);
}

extern "C" SAL_DLLPUBLIC_EXPORT const char* GetVersionInfo()
{
    return FILTER_VERSION_INFO("pcdimport");
}
