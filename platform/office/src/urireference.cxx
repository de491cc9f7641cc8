// URI references are split by the generic syntax only: the factory checks the characters and
// escapes, finds scheme, authority, path, query and fragment, and interprets no scheme.

#include "urireference.hxx"

#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/uri/XUriReference.hxx>
#include <com/tav/quor/uri/XUriReferenceFactory.hxx>
#include <cppo/implbase.hxx>

#include <optional>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace uri = com::tav::quor::uri;
using rtl::OUString;

namespace office
{
namespace
{
// ASCII letters only, whatever the locale: an accented letter is refused and has to arrive
// escaped.
bool isAlpha(sal_Unicode c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(sal_Unicode c)
{
    return c >= '0' && c <= '9';
}
bool isHex(sal_Unicode c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Unreserved, reserved and "%" characters; everything else must be escaped.
bool isUriChar(sal_Unicode c)
{
    if (isAlpha(c) || isDigit(c))
        return true;
    for (char ch : std::string_view("-._~:/?#[]@!$&'()*+,;=%"))
        if (c == static_cast<sal_Unicode>(ch))
            return true;
    return false;
}

// The optional parts tell absent from empty: "a?" has an empty query, "a" has none. The path is
// not optional, because it is present in every reference, if only as an empty string.
struct UriParts
{
    std::optional<OUString> aScheme;
    OUString aSchemeSpecific; // between "scheme:" and "#"
    std::optional<OUString> aAuthority;
    OUString aPath;
    std::optional<OUString> aQuery;
    std::optional<OUString> aFragment;
};

// Whether every character may stand in a reference and every "%" starts an escape.
bool isUriText(const OUString& rText)
{
    const sal_Int32 nLength = rText.getLength();
    for (sal_Int32 i = 0; i < nLength; ++i)
    {
        const sal_Unicode c = rText[i];
        if (!isUriChar(c))
            return false;
        // The length is tested first, so the two reads after it stay inside the text. "%41"
        // passes, while "%4" and "%zz" do not.
        if (c == '%' && (i + 2 >= nLength || !isHex(rText[i + 1]) || !isHex(rText[i + 2])))
            return false;
    }
    return true;
}

// The length of the scheme before its colon: 0 for none (no colon in the first segment); -1
// when the first segment holds a colon but no valid scheme, which a relative path may not.
sal_Int32 schemeLength(const OUString& rText)
{
    const sal_Int32 nLength = rText.getLength();
    const sal_Int32 nColon = rText.indexOf(':');
    // Without a delimiter the first segment is the whole text.
    sal_Int32 nDelimiter = nLength;
    for (sal_Int32 i = 0; i < nLength; ++i)
        if (rText[i] == '/' || rText[i] == '?' || rText[i] == '#')
        {
            nDelimiter = i;
            break;
        }
    // A colon after the delimiter belongs to a later part: in "a/b:c" the colon is at 3 and the
    // slash at 1, so there is no scheme.
    if (nColon < 0 || nColon >= nDelimiter)
        return 0;
    if (nColon == 0 || !isAlpha(rText[0]))
        return -1;
    for (sal_Int32 i = 1; i < nColon; ++i)
    {
        const sal_Unicode c = rText[i];
        if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.')
            return -1;
    }
    return nColon;
}

std::optional<UriParts> parseUri(const OUString& rText)
{
    if (!isUriText(rText))
        return std::nullopt;
    const sal_Int32 nLength = rText.getLength();
    UriParts aParts;
    sal_Int32 nPos = 0;
    const sal_Int32 nScheme = schemeLength(rText);
    if (nScheme < 0)
        return std::nullopt;
    if (nScheme > 0)
    {
        aParts.aScheme = rText.copy(0, nScheme);
        nPos = nScheme + 1;
    }
    // The fragment has to be found before the query, since a "?" behind the "#" is part of the
    // fragment: "a#b?c" has no query.
    sal_Int32 nHash = rText.indexOf('#', nPos);
    const sal_Int32 nEnd = nHash < 0 ? nLength : nHash;
    if (nHash >= 0)
    {
        aParts.aFragment = rText.copy(nHash + 1);
        // isUriText() lets "#" through wherever it stands, so a second one is refused here.
        if (aParts.aFragment->indexOf('#') >= 0)
            return std::nullopt;
    }
    aParts.aSchemeSpecific = rText.copy(nPos, nEnd - nPos);
    sal_Int32 nQuery = rText.indexOf('?', nPos);
    if (nQuery >= nEnd)
        nQuery = -1;
    const sal_Int32 nPathEnd = nQuery < 0 ? nEnd : nQuery;
    if (nQuery >= 0)
        aParts.aQuery = rText.copy(nQuery + 1, nEnd - nQuery - 1);
    sal_Int32 nPathStart = nPos;
    if (nPathEnd - nPos >= 2 && rText[nPos] == '/' && rText[nPos + 1] == '/')
    {
        sal_Int32 nSlash = rText.indexOf('/', nPos + 2);
        // The slash found may lie in the query or fragment: in "//h?a/b" it is at 5 but the path
        // ends at 3, so the authority stops at 3 and the path is empty. "///p" has an authority
        // that is present but empty.
        if (nSlash < 0 || nSlash > nPathEnd)
            nSlash = nPathEnd;
        aParts.aAuthority = rText.copy(nPos + 2, nSlash - nPos - 2);
        nPathStart = nSlash;
    }
    aParts.aPath = rText.copy(nPathStart, nPathEnd - nPathStart);
    return aParts;
}

// Nothing changes after construction, so the getters need no lock. Those for optional parts return
// an empty string when the part is absent; only the has methods, or isAbsolute() for the scheme,
// show the difference.
class UriReference : public cppo::WeakImplHelper<uri::XUriReference>
{
public:
    UriReference(OUString aText, UriParts aParts)
        : m_aText(std::move(aText)), m_aParts(std::move(aParts))
    {
    }

    OUString SAL_CALL getUriReference() override { return m_aText; }
    bool SAL_CALL isAbsolute() override { return m_aParts.aScheme.has_value(); }
    OUString SAL_CALL getScheme() override { return m_aParts.aScheme.value_or(OUString()); }
    OUString SAL_CALL getSchemeSpecificPart() override { return m_aParts.aSchemeSpecific; }
    bool SAL_CALL isHierarchical() override
    {
        // A relative reference counts as hierarchical, and so does "file:/x"; "mailto:x" does not,
        // as no slash follows its scheme.
        return !m_aParts.aScheme || m_aParts.aSchemeSpecific.startsWith(u"/");
    }
    bool SAL_CALL hasAuthority() override { return m_aParts.aAuthority.has_value(); }
    OUString SAL_CALL getAuthority() override { return m_aParts.aAuthority.value_or(OUString()); }
    OUString SAL_CALL getPath() override { return m_aParts.aPath; }
    bool SAL_CALL hasQuery() override { return m_aParts.aQuery.has_value(); }
    OUString SAL_CALL getQuery() override { return m_aParts.aQuery.value_or(OUString()); }
    bool SAL_CALL hasFragment() override { return m_aParts.aFragment.has_value(); }
    OUString SAL_CALL getFragment() override { return m_aParts.aFragment.value_or(OUString()); }

private:
    OUString m_aText;
    UriParts m_aParts;
};

class UriReferenceFactory
    : public cppo::WeakImplHelper<uri::XUriReferenceFactory, lang::XServiceInfo>
{
public:
    orv::Reference<uri::XUriReference> SAL_CALL parse(const OUString& rText) override
    {
        std::optional<UriParts> aParts = parseUri(rText);
        // Text that is not a valid reference gives an empty result and no exception, so callers
        // must test it.
        if (!aParts)
            return {};
        return new UriReference(rText, std::move(*aParts));
    }

    OUString SAL_CALL getImplementationName() override
    {
        return URI_REFERENCE_FACTORY_IMPLEMENTATION;
    }
    bool SAL_CALL supportsService(const OUString& rName) override
    {
        return rName == URI_REFERENCE_FACTORY_SERVICE;
    }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override
    {
        return {OUString(URI_REFERENCE_FACTORY_SERVICE)};
    }
};
} // namespace

orv::Reference<orv::XInterface>
createUriReferenceFactory(const orv::Reference<orv::XComponentContext>&)
{
    // The cast picks one base to convert from, as the factory implements two interfaces. The
    // context is not used, and each call makes a new factory.
    return orv::Reference<orv::XInterface>(
        static_cast<cppo::OWeakObject*>(new UriReferenceFactory));
}
} // namespace office
