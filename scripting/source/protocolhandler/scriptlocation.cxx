// Reads where a script URL's script lives from the URL's location parameters, percent-decoded, for
// the macro security gate.
#include "scriptlocation.hxx"

#include <rtl/textcvt.h>
#include <rtl/ustring.h>

#include <optional>
#include <string>

using rtl::OUString;

namespace scripting_protocolhandler
{
namespace
{
int hexValue(sal_Unicode c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Percent escapes are UTF-8 bytes; anything that does not decode to text is no name.
std::optional<OUString> percentDecode(const OUString& rText)
{
    std::string aBytes;
    for (sal_Int32 i = 0; i < rText.getLength(); ++i)
    {
        const sal_Unicode c = rText[i];
        if (c == '%')
        {
            if (i + 2 >= rText.getLength())
                return std::nullopt;
            const int nHigh = hexValue(rText[i + 1]);
            const int nLow = hexValue(rText[i + 2]);
            if (nHigh < 0 || nLow < 0)
                return std::nullopt;
            aBytes.push_back(static_cast<char>(nHigh * 16 + nLow));
            i += 2;
        }
        else if (c < 0x80)
            aBytes.push_back(static_cast<char>(c));
        else
            return std::nullopt; // a parsed URI holds no raw non-ASCII characters
    }
    OUString aDecoded;
    rtl_string2UString(&aDecoded.pData, aBytes.data(), static_cast<sal_Int32>(aBytes.size()),
                       RTL_TEXTENCODING_UTF8,
                       RTL_TEXTTOUNICODE_FLAGS_UNDEFINED_ERROR |
                           RTL_TEXTTOUNICODE_FLAGS_MBUNDEFINED_ERROR |
                           RTL_TEXTTOUNICODE_FLAGS_INVALID_ERROR);
    // The conversion answers an empty string for bytes that are no UTF-8.
    if (aDecoded.isEmpty() && !aBytes.empty())
        return std::nullopt;
    return aDecoded;
}

ScriptLocation classifyLocation(const OUString& rValue)
{
    const OUString aLower = rValue.toAsciiLowerCase();
    // "user:..." and "share:..." name packages installed for the user or the installation.
    if (aLower == u"application" || aLower == u"user" || aLower == u"share" ||
        aLower.startsWith(u"user:") || aLower.startsWith(u"share:"))
        return ScriptLocation::Application;
    return ScriptLocation::Document;
}
} // namespace

ScriptLocation scriptLocationOfQuery(const OUString& rQuery)
{
    std::optional<ScriptLocation> eFound;
    sal_Int32 nIndex = 0;
    while (nIndex >= 0)
    {
        const OUString aParam = rQuery.getToken(0, '&', nIndex);
        const sal_Int32 nEquals = aParam.indexOf('=');
        const std::optional<OUString> aName =
            percentDecode(nEquals < 0 ? aParam : aParam.copy(0, nEquals));
        if (!aName)
            return ScriptLocation::Document;
        if (!aName->equalsIgnoreAsciiCaseAscii("location"))
            continue;
        const std::optional<OUString> aValue =
            percentDecode(nEquals < 0 ? OUString() : aParam.copy(nEquals + 1));
        const ScriptLocation eThis = aValue ? classifyLocation(*aValue) : ScriptLocation::Document;
        if (eFound && *eFound != eThis)
            return ScriptLocation::Document;
        eFound = eThis;
    }
    return eFound.value_or(ScriptLocation::Document);
}

bool isDocumentScript(
    const com::tav::quor::orv::Reference<com::tav::quor::uri::XUriReference>& xUri)
{
    if (!xUri.is() || !xUri->hasQuery())
        return true;
    return scriptLocationOfQuery(xUri->getQuery()) == ScriptLocation::Document;
}
} // namespace scripting_protocolhandler
