// Links to open: classified by scheme, external ones through the system shell execute.

#include <basetools/urlhistory.hxx>
#include "linkopener.hxx"

#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/system/SystemShellExecuteFlags.hxx>
#include <com/tav/quor/system/XSystemShellExecute.hxx>
#include <osl/log.hxx>

#include <cstdio>
#include <string>

namespace desktop
{
namespace
{
namespace orv = com::tav::quor::orv;
namespace sys = com::tav::quor::system;

constexpr char16_t SYSTEM_SHELL_EXECUTE[] = u"com.tav.quor.system.SystemShellExecute";

// The links the desktop's programs open; every other scheme stays shut.
constexpr const char16_t* EXTERNAL_SCHEMES[] = {u"http", u"https", u"ftp", u"mailto"};

std::string utf8(const rtl::OUString& s)
{
    return std::string(s.toUtf8().getStr());
}

// The scheme of an absolute URL in lower case (RFC 3986: a letter, then letters, digits,
// "+", "-" and "."), empty for a relative one.
rtl::OUString schemeOf(const rtl::OUString& rURL)
{
    const sal_Int32 nColon = rURL.indexOf(u':');
    if (nColon <= 0)
        return rtl::OUString();
    for (sal_Int32 i = 0; i < nColon; ++i)
    {
        const sal_Unicode c = rURL[i];
        const bool bLetter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        const bool bOther = (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
        if (!bLetter && (i == 0 || !bOther))
            return rtl::OUString();
    }
    return rURL.copy(0, nColon).toAsciiLowerCase();
}

// A relative link lies beside the document it stands in.
rtl::OUString resolved(const rtl::OUString& rURL, const rtl::OUString& rReferer)
{
    if (rURL.startsWith(u"/"))
        return rtl::OUString(u"file://") + rURL;
    if (schemeOf(rReferer) != u"file")
        return rtl::OUString();
    const sal_Int32 nSlash = rReferer.lastIndexOf(u'/');
    return nSlash < 0 ? rtl::OUString() : rReferer.copy(0, nSlash + 1) + rURL;
}
} // namespace

LinkTarget ClassifyLink(const rtl::OUString& rURL, const rtl::OUString& rReferer)
{
    const rtl::OUString aURL = rURL.trim();
    if (aURL.isEmpty())
        return {};
    if (aURL.startsWith(u"#"))
        return {LinkKind::InDocument, aURL};
    const rtl::OUString aScheme = schemeOf(aURL);
    const sal_Int32 nColon = aURL.indexOf(u':');
    const sal_Int32 nSlash = aURL.indexOf(u'/');
    // A relative link has no colon before its first slash; one that has is no URL at all.
    if (aScheme.isEmpty() && nColon >= 0 && (nSlash < 0 || nColon < nSlash))
        return {LinkKind::Refused, aURL};
    if (aScheme.isEmpty())
    {
        const rtl::OUString aFile = resolved(aURL, rReferer);
        return aFile.isEmpty() ? LinkTarget{LinkKind::Refused, aURL}
                               : LinkTarget{LinkKind::Document, aFile};
    }
    if (aScheme == u"file")
        return {LinkKind::Document, aURL};
    for (const char16_t* pScheme : EXTERNAL_SCHEMES)
        if (aScheme == pScheme)
            return {LinkKind::External, aURL};
    return {LinkKind::Refused, aURL};
}

bool OpenExternalLink(const orv::Reference<orv::XComponentContext>& xContext,
                      const rtl::OUString& rURL)
{
    try
    {
        const orv::Reference<sys::XSystemShellExecute> xExecute(
            xContext.is() && xContext->getServiceManager().is()
                ? xContext->getServiceManager()->createInstanceWithContext(
                      rtl::OUString(SYSTEM_SHELL_EXECUTE), xContext)
                : orv::Reference<orv::XInterface>(),
            orv::QUERY);
        if (!xExecute.is())
        {
            osl::log(osl::LogLevel::Error, "quoroffice",
                     "no program opens %s: the system shell execute "
                     "service is missing",
                     utf8(rURL).c_str());
            return false;
        }
        xExecute->execute(rURL, rtl::OUString(),
                          sys::SystemShellExecuteFlags::NO_SYSTEM_ERROR_MESSAGE);
        INetURLHistory::GetOrCreate().PutUrl(INetURLObject(rURL));
        return true;
    }
    catch (const orv::Exception& e)
    {
        // The opener failed; the document stays as it was.
        osl::log(osl::LogLevel::Error, "quoroffice", "%s could not be opened: %s",
                 utf8(rURL).c_str(), utf8(e.Message).c_str());
        return false;
    }
}
} // namespace desktop
