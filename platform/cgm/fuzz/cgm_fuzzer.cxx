// Metafiles from outside through the reader, and what it read written and read again: whatever
// the bytes, reading ends without reading past them, and a picture it kept survives writing.
#include <cgm/metafile.hxx>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    cgm::Metafile aFile;
    std::string aError;
    if (!cgm::ReadMetafile(data, size, aFile, aError))
        return 0;
    const std::vector<std::uint8_t> aOut = cgm::WriteMetafile(aFile);
    cgm::Metafile aAgain;
    if (!cgm::ReadMetafile(aOut.data(), aOut.size(), aAgain, aError))
        __builtin_trap();
    return 0;
}
