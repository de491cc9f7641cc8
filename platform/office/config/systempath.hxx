// File URLs and system paths for the configuration and resource directories.

#pragma once

#include <osl/file.h>
#include <rtl/ustring.hxx>

#include <string>

namespace office::config
{

/** A system path (UTF-8, no trailing slash) for a file URL or a system path. A URL that does not
    convert is kept as it stands, so that the error about the missing files shows it. */
inline std::string toSystemPath(const rtl::OUString& urlOrPath)
{
    rtl::OUString path = urlOrPath;
    if (urlOrPath.matchIgnoreAsciiCase(rtl::OUString(u"file:")))
    {
        rtl::OUString converted;
        if (osl_getSystemPathFromFileURL(urlOrPath.pData, &converted.pData) == osl_File_E_None)
            path = converted;
    }
    std::string s(path.toUtf8().getStr());
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return s;
}

} // namespace office::config
