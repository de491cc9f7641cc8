// The office registry file: any input either parses or is refused with a reason, and whatever
// parses writes back to text that parses to the same tree.
#include "registrytree.hxx"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    office::regtree::Tree tree;
    std::string error;
    if (!tree.parse(std::string_view(reinterpret_cast<const char*>(data), size), error))
        return 0;
    const std::string text = tree.serialize();
    office::regtree::Tree again;
    if (!again.parse(text, error) || again.serialize() != text)
        std::abort();
    return 0;
}
