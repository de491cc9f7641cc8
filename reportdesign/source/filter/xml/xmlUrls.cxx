// Relative and absolute image links, and the office's path variables in them.
#include "xmlUrls.hxx"

#include <itemstore/pathoptions.hxx>

#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rptxml
{
// Named, not anonymous: the build joins files, and these names are common.
namespace uriparts
{
// The parts of a reference (RFC 3986, appendix B).
struct Reference
{
    std::optional<std::string> oScheme;
    std::optional<std::string> oAuthority;
    std::string aPath;
    std::string aTail; // query and fragment, with their "?" or "#"
};

Reference split(std::string_view s)
{
    Reference r;
    const std::size_t nColon = s.find(':');
    const std::size_t nStop = s.find_first_of("/?#");
    if (nColon != std::string_view::npos && nColon > 0 && nColon < nStop &&
        std::isalpha(static_cast<unsigned char>(s[0])))
    {
        std::string aScheme(s.substr(0, nColon));
        for (char& c : aScheme)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        r.oScheme = aScheme;
        s.remove_prefix(nColon + 1);
    }
    if (s.starts_with("//"))
    {
        const std::size_t nEnd = s.find_first_of("/?#", 2);
        r.oAuthority = std::string(s.substr(2, nEnd == std::string_view::npos ? s.npos : nEnd - 2));
        s.remove_prefix(nEnd == std::string_view::npos ? s.size() : nEnd);
    }
    const std::size_t nTail = s.find_first_of("?#");
    r.aPath = std::string(s.substr(0, nTail));
    if (nTail != std::string_view::npos)
        r.aTail = std::string(s.substr(nTail));
    return r;
}

// The result holds at least one segment: both "" and "/" give a single empty string, which is what
// lets relativeReference call pop_back without a check. A closing slash shows as an empty last
// segment, so "/a/b/" gives "a", "b", "".
std::vector<std::string> segments(std::string_view aPath)
{
    std::vector<std::string> a;
    std::size_t nStart = aPath.starts_with('/') ? 1 : 0;
    while (nStart <= aPath.size())
    {
        const std::size_t nEnd = aPath.find('/', nStart);
        a.emplace_back(
            aPath.substr(nStart, nEnd == std::string_view::npos ? aPath.npos : nEnd - nStart));
        if (nEnd == std::string_view::npos)
            break;
        nStart = nEnd + 1;
    }
    return a;
}

// RFC 3986, 5.2.4.
std::string removeDotSegments(std::string_view aPath)
{
    std::vector<std::string> aOut;
    const std::vector<std::string> aIn = segments(aPath);
    for (std::size_t i = 0; i < aIn.size(); ++i)
    {
        const bool bLast = i + 1 == aIn.size();
        if (aIn[i] == ".")
        {
            // A last "." or ".." names a directory, so an empty segment is added to keep the
            // closing slash: "/a/b/.." becomes "/a/".
            if (bLast)
                aOut.emplace_back();
        }
        else if (aIn[i] == "..")
        {
            // A ".." with nothing left to remove is dropped, so "/../a" becomes "/a".
            if (!aOut.empty())
                aOut.pop_back();
            if (bLast)
                aOut.emplace_back();
        }
        else
            aOut.push_back(aIn[i]);
    }
    std::string s = aPath.starts_with('/') ? "/" : "";
    for (std::size_t i = 0; i < aOut.size(); ++i)
        s += (i ? "/" : "") + aOut[i];
    return s;
}

std::string utf8(const rtl::OUString& r)
{
    return std::string(r.toUtf8().view());
}
} // namespace uriparts

rtl::OUString relativeReference(const rtl::OUString& rURL, const rtl::OUString& rBase)
{
    if (rBase.isEmpty())
        return rURL;
    const uriparts::Reference aTarget = uriparts::split(uriparts::utf8(rURL));
    const uriparts::Reference aBase = uriparts::split(uriparts::utf8(rBase));
    if (!aTarget.oScheme || aTarget.oScheme != aBase.oScheme ||
        aTarget.oAuthority != aBase.oAuthority || !aTarget.aPath.starts_with('/') ||
        !aBase.aPath.starts_with('/'))
        return rURL;
    const std::vector<std::string> aTo =
        uriparts::segments(uriparts::removeDotSegments(aTarget.aPath));
    std::vector<std::string> aFrom = uriparts::segments(uriparts::removeDotSegments(aBase.aPath));
    aFrom.pop_back(); // the base's last segment is replaced on resolution
    std::size_t nCommon = 0;
    // The target's last segment is kept out of the common part, so there is a name left to write:
    // "/d/doc" seen from "/d/doc/x" gives "../doc".
    while (nCommon < aFrom.size() && nCommon + 1 < aTo.size() && aFrom[nCommon] == aTo[nCommon])
        ++nCommon;
    std::string s;
    for (std::size_t i = nCommon; i < aFrom.size(); ++i)
        s += "../";
    for (std::size_t i = nCommon; i < aTo.size(); ++i)
        s += (i > nCommon ? "/" : "") + aTo[i];
    // a first segment with a colon would read as a scheme
    const std::size_t nColon = s.find(':');
    // The text is empty when the target is the base's own directory. An empty reference would
    // resolve to the base document instead, so "./" is written.
    if (s.empty() || (nColon != std::string::npos && nColon < s.find('/')))
        s = "./" + s;
    return rtl::OUString::fromUtf8(s + aTarget.aTail);
}

rtl::OUString absoluteReference(const rtl::OUString& rReference, const rtl::OUString& rBase)
{
    if (rReference.isEmpty() || rBase.isEmpty())
        return rReference;
    const uriparts::Reference aRef = uriparts::split(uriparts::utf8(rReference));
    if (aRef.oScheme)
        return rReference;
    const uriparts::Reference aBase = uriparts::split(uriparts::utf8(rBase));
    if (!aBase.oScheme)
        return rReference;
    uriparts::Reference aOut{aBase.oScheme, aBase.oAuthority, {}, aRef.aTail};
    if (aRef.oAuthority)
    {
        aOut.oAuthority = aRef.oAuthority;
        aOut.aPath = uriparts::removeDotSegments(aRef.aPath);
    }
    else if (aRef.aPath.empty())
    {
        aOut.aPath = aBase.aPath;
        // A reference with only a fragment keeps the query of the base and replaces its fragment:
        // "#p" against "/a?q#f" gives "/a?q#p". With a query of its own, nothing of the base's
        // tail is kept.
        if (aRef.aTail.empty() || aRef.aTail[0] == '#')
        {
            const std::size_t nFragment = aBase.aTail.find('#');
            aOut.aTail = aBase.aTail.substr(0, nFragment) + aRef.aTail;
        }
    }
    else if (aRef.aPath.starts_with('/'))
        aOut.aPath = uriparts::removeDotSegments(aRef.aPath);
    else
    {
        // The reference replaces what follows the base's last slash: "img/a.png" against
        // "/d/r.odb" becomes "/d/img/a.png". A base with an authority and no path gets "/", so
        // that host and path do not run together.
        const std::size_t nSlash = aBase.aPath.rfind('/');
        const std::string aDir = nSlash == std::string::npos ? (aBase.oAuthority ? "/" : "")
                                                             : aBase.aPath.substr(0, nSlash + 1);
        aOut.aPath = uriparts::removeDotSegments(aDir + aRef.aPath);
    }
    std::string s = *aOut.oScheme + ":";
    if (aOut.oAuthority)
        s += "//" + *aOut.oAuthority;
    return rtl::OUString::fromUtf8(s + aOut.aPath + aOut.aTail);
}

rtl::OUString substitutePathVariables(const rtl::OUString& rText)
{
    const QvtPathOptions aOptions;
    // All variables are checked before the text is replaced in one call. An unclosed "$(" counts
    // as unknown, and so does a variable whose value is empty.
    for (sal_Int32 i = rText.indexOf(u"$("); i >= 0; i = rText.indexOf(u"$(", i + 2))
    {
        const sal_Int32 nClose = rText.indexOf(u')', i + 2);
        if (nClose < 0 || aOptions.GetVariable(rText.copy(i + 2, nClose - i - 2)).isEmpty())
            return rtl::OUString();
    }
    return aOptions.SubstituteVariable(rText);
}

} // namespace rptxml
