// Names that click actions carry, made into what the show hands the frame to open.
#include <slideshow/showclickaction.hxx>

#include <docmodel/apiobjects.hxx>

#include <basetools/urlobj.hxx>

#include <iterator>
#include <vector>

using rtl::OUString;

namespace qd
{
namespace
{
constexpr char16_t FILE_SCHEME[] = u"file://";
constexpr sal_Int32 FILE_SCHEME_LENGTH = sal_Int32(std::size(FILE_SCHEME) - 1);

// A name has a scheme when letters, digits, "+", "-" or "." run up to a ":" (RFC 3986).
bool hasScheme(const OUString& rName)
{
    const sal_Int32 nColon = rName.indexOf(u':');
    if (nColon <= 0)
        return false;
    for (sal_Int32 i = 0; i < nColon; ++i)
    {
        const sal_Unicode c = rName[i];
        const bool bLetter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        if (!bLetter &&
            (i == 0 || !((c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.')))
            return false;
    }
    return true;
}

// The path of a file URL relative to the base's folder, its "." and ".." segments resolved;
// ".." never climbs above the root.
OUString resolveRelative(const OUString& rBase, const OUString& rRelative)
{
    const OUString aPath = rBase.copy(FILE_SCHEME_LENGTH);
    std::vector<OUString> aSegments;
    const auto split = [&aSegments](const OUString& r)
    {
        sal_Int32 nIndex = 0;
        while (nIndex >= 0)
        {
            const OUString aSegment = r.getToken(0, u'/', nIndex);
            if (aSegment.isEmpty() || aSegment == u".")
                continue;
            if (aSegment == u"..")
            {
                if (!aSegments.empty())
                    aSegments.pop_back();
                continue;
            }
            aSegments.push_back(aSegment);
        }
    };
    split(aPath.copy(0, aPath.lastIndexOf(u'/') + 1));
    split(rRelative);
    OUString aResult(FILE_SCHEME);
    for (const OUString& r : aSegments)
        aResult += u"/" + r;
    return aResult;
}
} // namespace

OUString ShowBookmarkUrl(const OUString& rUrl)
{
    const sal_Int32 nHash = rUrl.indexOf(u'#');
    if (nHash < 0)
        return rUrl;
    return rUrl.copy(0, nHash + 1) + qd::api::ApiNameToUiName(rUrl.copy(nHash + 1));
}

OUString ShowProgramFileUrl(const OUString& rBookmark, const OUString& rBaseUrl)
{
    if (rBookmark.isEmpty() ||
        (hasScheme(rBookmark) && !rBookmark.startsWithIgnoreAsciiCase(FILE_SCHEME)))
        return {};
    const OUString aUrl = AbsoluteDocumentUrl(rBookmark, rBaseUrl);
    return aUrl.startsWithIgnoreAsciiCase(FILE_SCHEME) ? aUrl : OUString();
}

OUString AbsoluteDocumentUrl(const OUString& rUrl, const OUString& rBaseUrl)
{
    if (rUrl.startsWith(u"/"))
        return INetURLObject::GetFileURLFromSystemPath(rUrl);
    if (rUrl.isEmpty() || hasScheme(rUrl) || !rBaseUrl.startsWithIgnoreAsciiCase(FILE_SCHEME))
        return rUrl;
    // a place in the document itself stays relative to it
    if (rUrl.startsWith(u"#"))
        return rBaseUrl + rUrl;
    return resolveRelative(rBaseUrl, rUrl);
}
} // namespace qd
