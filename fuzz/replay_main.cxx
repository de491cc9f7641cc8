// Replays a fuzz target's inputs in the ordinary build, so that every CI run feeds each target
// its saved corpus and a fixed set of generated inputs; findings of the fuzz preset stay fixed.
//   <target>_replay [file-or-directory ...]
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);
// A target may add inputs it builds at replay time: shapes too large to keep as files, such as
// the very deep or very long inputs that once made a parser slow or exhaust its stack.
extern "C" __attribute__((weak)) void QuorFuzzerReplayInputs(void (*run)(const std::uint8_t* data,
                                                                         std::size_t size));

namespace
{
void runOne(const std::vector<std::uint8_t>& bytes)
{
    // A copy in its own allocation, so reads past the end behave as under the fuzzer; like
    // libFuzzer, an empty input still comes with a valid pointer.
    std::vector<std::uint8_t> input(bytes);
    static const std::uint8_t empty = 0;
    LLVMFuzzerTestOneInput(input.empty() ? &empty : input.data(), input.size());
}

std::size_t s_nGenerated = 0;

void runGenerated(const std::uint8_t* data, std::size_t size)
{
    runOne(std::vector<std::uint8_t>(data, data + size));
    ++s_nGenerated;
}

std::size_t runPath(const std::filesystem::path& path)
{
    std::size_t count = 0;
    if (std::filesystem::is_directory(path))
    {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
            if (entry.is_regular_file())
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const auto& f : files)
            count += runPath(f);
        return count;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    runOne(bytes);
    return 1;
}
} // namespace

int main(int argc, char** argv)
{
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    std::size_t count = 0;
    // Generated inputs: empty, then pseudo-random buffers of growing size (fixed seed), then
    // the target's own.
    std::uint32_t state = 0x2545F491u;
    for (int i = 0; i < 300; ++i)
    {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(i * i) % 4097);
        for (auto& b : bytes)
        {
            state = state * 1664525u + 1013904223u;
            b = static_cast<std::uint8_t>(state >> 24);
        }
        runOne(bytes);
        ++count;
    }
    if (QuorFuzzerReplayInputs)
    {
        QuorFuzzerReplayInputs(runGenerated);
        count += s_nGenerated;
    }
    for (int i = 1; i < argc; ++i)
        if (std::filesystem::exists(argv[i]))
            count += runPath(argv[i]);
    std::printf("replayed %zu inputs\n", count);
    return 0;
}
