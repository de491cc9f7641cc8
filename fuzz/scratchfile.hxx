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

} // namespace quorfuzz
