// Feeds arbitrary bytes to the importer: it must answer without crashing or over-allocating.
#include <basetools/stream.hxx>
#include <guikit/graphic.hxx>

#include <cstddef>
#include <cstdint>

class FilterConfigItem;
extern "C" sal_Bool GraphicImport(QvStream&, Graphic&, FilterConfigItem*);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    QvMemoryStream aStream(pData, nSize);
    Graphic aGraphic;
    GraphicImport(aStream, aGraphic, nullptr);
    return 0;
}
