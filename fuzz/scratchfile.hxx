// Fuzz inputs go through real files: the readers work on paths, as the driver does.
#pragma once

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace dbasefuzz
{

/** The process's scratch file of that extension in the temporary directory; every one is
    removed when the process ends, so replays leave nothing behind. */
inline std::string scratchPath(const char* extension)
{
    struct Scratch
    {
        std::vector<std::string> paths;
        ~Scratch()
        {
            for (const std::string& p : paths)
                std::remove(p.c_str());
        }
    };
    static Scratch s_aScratch;
    std::string path = (std::filesystem::temp_directory_path() /
                        ("dbasefuzz-" + std::to_string(::getpid()) + extension))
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

} // namespace dbasefuzz
