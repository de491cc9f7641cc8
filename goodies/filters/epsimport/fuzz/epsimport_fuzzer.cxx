// Feeds arbitrary bytes to the EPS importer. No converter program is on the search path, so
// every input that passes the checks ends in the placeholder instead of starting processes.
#include <basetools/stream.hxx>
#include <guikit/graphic.hxx>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

class FilterConfigItem;
extern "C" sal_Bool GraphicImport(QvStream&, Graphic&, FilterConfigItem*);

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("PATH", "/nonexistent", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    QvMemoryStream aStream(pData, nSize);
    Graphic aGraphic;
    GraphicImport(aStream, aGraphic, nullptr);
    return 0;
}
