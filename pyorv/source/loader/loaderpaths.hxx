// The module path the Python loader hands to the interpreter it starts.
#pragma once

#include <rtl/textenc.h>
#include <rtl/ustring.hxx>

#include <optional>
#include <string>

namespace pyorv_loader
{
/** The new value of "PYTHONPATH": the system paths of the blank-separated file URLs, in order,
    then the old value (null: the variable is not set), joined by ":". URLs that name no local
    file and empty parts are left out; no empty entry is made, since Python reads one as the
    current directory. */
std::string extendedPythonPath(const rtl::OUString& rUrls, rtl_TextEncoding eEncoding,
                               const char* pOldValue);

/** The system path of a file URL in the encoding; nothing when it names no local file or does
    not encode. */
std::optional<std::string> systemPathOf(const rtl::OUString& rFileUrl, rtl_TextEncoding eEncoding);
} // namespace pyorv_loader
