// Fuzz inputs go through real files: the readers work on paths, as the driver does.
#pragma once

#include <cstdio>
#include <string>

#include <unistd.h>

namespace dbasefuzz
{

inline std::string scratchPath(const char* extension)
{
    return "/tmp/dbasefuzz-" + std::to_string(::getpid()) + extension;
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
