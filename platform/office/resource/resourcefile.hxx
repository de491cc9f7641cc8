// Reading one resource file: "number=text" lines (see resource/README.md).

#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace office::resource
{

/** A line that cannot be read; what() reads "<file>:<line>: <reason>". */
class ResourceFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

using StringTable = std::map<std::uint32_t, std::u16string>;

/** Parses the content of a resource file; fileName only labels errors. */
StringTable parseResourceText(std::string_view content, const std::string& fileName);

/** Reads and parses the file at path (a system path). */
StringTable readResourceFile(const std::string& path);

} // namespace office::resource
