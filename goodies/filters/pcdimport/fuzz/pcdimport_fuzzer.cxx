// The image pack's fixed layout is mostly filler, so the fuzzer builds a pack around its input:
// the first byte is the orientation (its bit 2 picks the "Resolution" option 0 or 1), the rest
// the smallest resolution's image data (blocks of luminance and chrominance rows).
#include <basetools/stream.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <guikit/graphic.hxx>
#include <orv/Sequence.hxx>
#include <uitools/FilterConfigItem.hxx>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" sal_Bool GraphicImport(QvStream&, Graphic&, FilterConfigItem*);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    if (nSize == 0)
        return 0;
    std::vector<uint8_t> aPack(194636, 0);
    std::memcpy(aPack.data() + 2048, "PCD_IPI", 7);
    aPack[194635] = pData[0];
    // Image data of resolution 0 lies between 8192 and 8192 + 192 * 128 * 3 / 2.
    std::memcpy(aPack.data() + 8192, pData + 1, std::min<size_t>(nSize - 1, 192 * 128 * 3 / 2));
    com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue> aData(1);
    aData[0].Name = rtl::OUString("Resolution");
    aData[0].Value <<= sal_Int32(pData[0] >> 2 & 1 ? 0 : 1);
    FilterConfigItem aItem(&aData);
    QvMemoryStream aStream(aPack.data(), aPack.size());
    Graphic aGraphic;
    GraphicImport(aStream, aGraphic, &aItem);
    return 0;
}
