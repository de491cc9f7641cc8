// Small helpers shared by the system parts of the library.
#pragma once

#include <rtl/ustring.hxx>

#include <string>
#include <string_view>

namespace syslayer
{

inline std::string toUtf8(rtl_uString* s)
{
    if (!s)
        return {};
    rtl::OString o = rtl::OUStringToOString(rtl::OUString(s), RTL_TEXTENCODING_UTF8);
    return std::string(o.getStr(), std::size_t(o.getLength()));
}

inline void setFromUtf8(rtl_uString** target, std::string_view utf8)
{
    rtl_string2UString(target, utf8.data(), sal_Int32(utf8.size()), RTL_TEXTENCODING_UTF8,
                       OSTRING_TO_OUSTRING_CVTFLAGS);
}

// File URL <-> path on UTF-8 text (defined in file.cxx).
bool pathToFileUrl(const std::string& path, std::string& url);
bool fileUrlToPath(const std::string& url, std::string& path);
std::string executablePath();

} // namespace syslayer
