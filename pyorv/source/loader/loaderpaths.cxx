// The module path the Python loader hands to its interpreter: file URLs as system paths, then the
// path the environment had.
#include "loaderpaths.hxx"

#include <osl/file.hxx>
#include <rtl/string.hxx>
#include <rtl/textcvt.h>

namespace pyorv_loader
{
std::optional<std::string> systemPathOf(const rtl::OUString& rFileUrl, rtl_TextEncoding eEncoding)
{
    // The converter passes other text through; only a file URL names a local file.
    if (!rFileUrl.startsWithIgnoreAsciiCase(u"file:"))
        return std::nullopt;
    rtl::OUString aPath;
    if (osl::FileBase::getSystemPathFromFileURL(rFileUrl, aPath) != osl::FileBase::E_None ||
        aPath.isEmpty())
        return std::nullopt;
    rtl::OString aBytes;
    if (!aPath.convertToString(&aBytes, eEncoding,
                               RTL_UNICODETOTEXT_FLAGS_UNDEFINED_ERROR |
                                   RTL_UNICODETOTEXT_FLAGS_INVALID_ERROR))
        return std::nullopt;
    return std::string(aBytes.getStr(), aBytes.getLength());
}

std::string extendedPythonPath(const rtl::OUString& rUrls, rtl_TextEncoding eEncoding,
                               const char* pOldValue)
{
    std::string aValue;
    sal_Int32 nIndex = 0;
    while (nIndex >= 0)
    {
        const rtl::OUString aUrl = rUrls.getToken(0, ' ', nIndex);
        if (aUrl.isEmpty())
            continue;
        const std::optional<std::string> aPath = systemPathOf(aUrl, eEncoding);
        if (!aPath)
            continue;
        if (!aValue.empty())
            aValue += ':';
        aValue += *aPath;
    }
    if (pOldValue && *pOldValue)
    {
        if (!aValue.empty())
            aValue += ':';
        aValue += pOldValue;
    }
    return aValue;
}
} // namespace pyorv_loader
