// The office registry file: any input either parses or is refused with a reason, and whatever
// parses writes back to text that parses to the same tree.
#include "registrytree.hxx"

#include <cstdint>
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

// A key nested 20,000 levels deep: written back, it once took 1.3 GB and, a few thousand levels
// deep, overflowed the stack.
extern "C" void QuorFuzzerReplayInputs(void (*run)(const std::uint8_t* data, std::size_t size))
{
    std::string text = "quor-registry 1\n\"";
    for (int i = 0; i < 20000; ++i)
        text += "/a";
    text += "\" long 1\n";
    run(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}
