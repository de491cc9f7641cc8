// Small string conversions of the office host: UTF-8, system paths and file URLs.
#include "strings.hxx"

#include <osl/file.h>

namespace office
{
std::string toUtf8(const rtl::OUString& text)
{
    rtl::OString utf8 = text.toUtf8();
    return std::string(utf8.getStr(), static_cast<std::size_t>(utf8.getLength()));
}

rtl::OUString fromUtf8(std::string_view text)
{
    return rtl::OUString::fromUtf8(text);
}

std::string toSystemPath(const rtl::OUString& urlOrPath)
{
    if (!urlOrPath.matchIgnoreAsciiCase(rtl::OUString(u"file:")))
        return toUtf8(urlOrPath);
    rtl::OUString path;
    if (osl_getSystemPathFromFileURL(urlOrPath.pData, &path.pData) != osl_File_E_None)
        return toUtf8(urlOrPath); // kept as given, so that the error that follows shows it
    return toUtf8(path);
}

rtl::OUString toFileUrl(const std::string& systemPath)
{
    rtl::OUString url;
    osl_getFileURLFromSystemPath(fromUtf8(systemPath).pData, &url.pData);
    return url;
}
} // namespace office
