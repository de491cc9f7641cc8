// Configuration files: the input is read as a defaults file and, when that succeeds, as a user
// layer over itself; either step may refuse the file with a FileError and nothing else.
#include "configfile.hxx"

#include <cstdio>
#include <string>
#include <unistd.h>

namespace
{
std::string scratchFile()
{
    static const std::string path = "/tmp/quor-configfuzz-" + std::to_string(getpid()) + ".qcd";
    return path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    const std::string path = scratchFile();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    try
    {
        office::config::Root root = office::config::readDefaults(path, "Fuzz.Root");
        office::config::applyUserLayer(root, path);
    }
    catch (const office::config::FileError&)
    {
        // Refusing the input is a correct answer; any other exception reaches the fuzzer.
    }
    std::remove(path.c_str());
    return 0;
}
