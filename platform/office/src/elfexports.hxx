// Whether a shared object file defines a dynamic symbol, read from its ELF tables without
// loading it: the host asks this of every library in the program folder at each start, and
// loading one to look runs its relocations and constructors.
#pragma once

#include <optional>
#include <string>

namespace office
{
// True or false when the file is a 64-bit little-endian ELF object whose tables could be read;
// nothing when it is not or they could not (the caller then loads it to look).
std::optional<bool> elfDefinesFunction(const std::string& path, const char* name);
} // namespace office
