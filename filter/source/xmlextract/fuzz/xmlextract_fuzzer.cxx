// The XML extractor's input: any bytes as a compound storage document, with a small limit on
// the inflated XML so that inflation bombs end quickly.
#include "xmlextractor.hxx"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    xmlextract::extractXmlFromBytes(pData, nSize, sal_Size(4) << 20);
    return 0;
}
