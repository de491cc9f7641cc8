// UI resource files: any input gives a table or a ResourceFileError, nothing else.
#include "resourcefile.hxx"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    try
    {
        office::resource::parseResourceText(
            std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.res");
    }
    catch (const office::resource::ResourceFileError&)
    {
        // Refusing the input is a correct answer; any other exception reaches the fuzzer.
    }
    return 0;
}
