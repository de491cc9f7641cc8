// Fuzz inputs that go through real files, for the readers that work on paths as their callers do.
#pragma once

#include <algorithm>
#include <cstdio>
#include <system_error>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace quorfuzz
{

/** The process's scratch file (or folder) of that extension in the temporary directory; every
    one is removed with what it holds when the process ends, so replays leave nothing behind. */
inline std::string scratchPath(const char* extension)
{
    struct Scratch
    {
        std::vector<std::string> paths;
        ~Scratch()
        {
            std::error_code error; // a scratch file that cannot go stays in the temporary folder
            for (const std::string& p : paths)
                std::filesystem::remove_all(p, error);
        }
    };
    static Scratch s_aScratch;
    std::string path = (std::filesystem::temp_directory_path() /
                        ("quorfuzz-" + std::to_string(::getpid()) + extension))
                           .string();
    if (std::find(s_aScratch.paths.begin(), s_aScratch.paths.end(), path) == s_aScratch.paths.end())
        s_aScratch.paths.push_back(path);
    return path;
}

inline void writeScratch(const std::string& path, const unsigned char* data, std::size_t size)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return;
    if (size)
        std::fwrite(data, 1, size, f);
    std::fclose(f);
}

/** An input that holds two files: its first two bytes (little-endian) give the first file's
    length, cut to what follows; the second file is the rest. Empty for fewer than two bytes. */
struct TwoFiles
{
    const unsigned char* first = nullptr;
    std::size_t firstSize = 0;
    const unsigned char* second = nullptr;
    std::size_t secondSize = 0;
    bool valid = false;

    TwoFiles(const unsigned char* data, std::size_t size)
    {
        if (size < 2)
            return;
        const std::size_t split = std::min(std::size_t(data[0] | (data[1] << 8)), size - 2);
        first = data + 2;
        firstSize = split;
        second = first + split;
        secondSize = size - 2 - split;
        valid = true;
    }
};

} // namespace quorfuzz
