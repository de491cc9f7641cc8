// Resource ids: a URL with its anchors, their comparison and binding to anchors, and the full URL.

#include <framework/resourceid.hxx>

#include <com/tav/quor/util/URL.hxx>

namespace qd::framework
{
namespace orv = com::tav::quor::orv;
using rtl::OUString;

namespace
{
// The URLs of an id without copying them when it is one of ours; else read through its
// interface into rBuffer.
const std::vector<OUString>& urlsOf(const orv::Reference<dfw::XResourceId>& xId,
                                    std::vector<OUString>& rBuffer)
{
    // An id whose resource URL is empty reads as the empty id either way.
    if (const ResourceId* pOwn = dynamic_cast<const ResourceId*>(xId.get());
        pOwn && (pOwn->GetURLs().empty() || !pOwn->GetURLs()[0].isEmpty()))
        return pOwn->GetURLs();
    rBuffer = GetResourceURLs(xId);
    return rBuffer;
}
} // namespace

std::vector<OUString> GetResourceURLs(const orv::Reference<dfw::XResourceId>& xId)
{
    std::vector<OUString> aURLs;
    if (!xId.is())
        return aURLs;
    const OUString sURL = xId->getResourceURL();
    if (sURL.isEmpty())
        return aURLs;
    aURLs.push_back(sURL);
    const orv::Sequence<OUString> aAnchors = xId->getAnchorURLs();
    for (sal_Int32 i = 0; i < aAnchors.getLength(); ++i)
        aURLs.push_back(aAnchors[i]);
    return aURLs;
}

ResourceId::ResourceId() = default;

ResourceId::ResourceId(std::vector<OUString> aResourceURLs)
    : maResourceURLs(std::move(aResourceURLs))
{
}

ResourceId::ResourceId(const OUString& rsResourceURL)
{
    if (!rsResourceURL.isEmpty())
        maResourceURLs.push_back(rsResourceURL);
}

ResourceId::ResourceId(const OUString& rsResourceURL, const OUString& rsAnchorURL)
    : maResourceURLs{rsResourceURL, rsAnchorURL}
{
}

ResourceId::ResourceId(const OUString& rsResourceURL, const std::vector<OUString>& rAnchorURLs)
    : maResourceURLs{rsResourceURL}
{
    maResourceURLs.insert(maResourceURLs.end(), rAnchorURLs.begin(), rAnchorURLs.end());
}

ResourceId::ResourceId(const OUString& rsResourceURL, const OUString& rsFirstAnchorURL,
                       const orv::Sequence<OUString>& rAnchorURLs)
    : maResourceURLs{rsResourceURL, rsFirstAnchorURL}
{
    for (sal_Int32 i = 0; i < rAnchorURLs.getLength(); ++i)
        maResourceURLs.push_back(rAnchorURLs[i]);
}

OUString ResourceId::getResourceURL()
{
    return maResourceURLs.empty() ? OUString() : maResourceURLs[0];
}

com::tav::quor::util::URL ResourceId::getFullResourceURL()
{
    com::tav::quor::util::URL aURL;
    aURL.Complete = getResourceURL();
    return aURL;
}

bool ResourceId::hasAnchor()
{
    return maResourceURLs.size() > 1;
}

orv::Reference<dfw::XResourceId> ResourceId::getAnchor()
{
    if (maResourceURLs.size() < 2)
        return new ResourceId();
    return new ResourceId(std::vector<OUString>(maResourceURLs.begin() + 1, maResourceURLs.end()));
}

orv::Sequence<OUString> ResourceId::getAnchorURLs()
{
    if (maResourceURLs.size() < 2)
        return {};
    orv::Sequence<OUString> aURLs(sal_Int32(maResourceURLs.size() - 1));
    for (size_t i = 1; i < maResourceURLs.size(); ++i)
        aURLs.getArray()[i - 1] = maResourceURLs[i];
    return aURLs;
}

OUString ResourceId::getResourceTypePrefix()
{
    if (maResourceURLs.empty())
        return OUString();
    const OUString& sURL = maResourceURLs[0];
    const sal_Int32 nFirst = sURL.indexOf(u'/');
    if (nFirst < 0)
        return OUString();
    const sal_Int32 nSecond = sURL.indexOf(u'/', nFirst + 1);
    if (nSecond < 0)
        return OUString();
    return sURL.copy(0, nSecond + 1);
}

sal_Int16 ResourceId::compareTo(const orv::Reference<dfw::XResourceId>& xId)
{
    if (!xId.is())
        return maResourceURLs.empty() ? 0 : 1;
    std::vector<OUString> aBuffer;
    const std::vector<OUString>& aOther = urlsOf(xId, aBuffer);
    // Top-most anchors first, in step; the sense is the other id's URL against this one's.
    sal_Int32 nMine = sal_Int32(maResourceURLs.size()) - 1;
    sal_Int32 nTheirs = sal_Int32(aOther.size()) - 1;
    for (; nMine >= 0 && nTheirs >= 0; --nMine, --nTheirs)
    {
        const sal_Int32 nCmp = aOther[nTheirs].compareTo(maResourceURLs[nMine]);
        if (nCmp < 0)
            return -1;
        if (nCmp > 0)
            return 1;
    }
    if (maResourceURLs.size() == aOther.size())
        return 0;
    return maResourceURLs.size() < aOther.size() ? -1 : 1;
}

bool ResourceId::IsBoundToAnchor(const std::vector<OUString>& rAnchorURLs,
                                 dfw::AnchorBindingMode eMode) const
{
    if (maResourceURLs.empty())
        return eMode == dfw::AnchorBindingMode_INDIRECT && rAnchorURLs.empty();
    const size_t nAnchors = maResourceURLs.size() - 1;
    const size_t m = rAnchorURLs.size();
    if (nAnchors < m)
        return false;
    if (eMode == dfw::AnchorBindingMode_DIRECT && nAnchors != m)
        return false;
    for (size_t i = 0; i < m; ++i)
        if (maResourceURLs[maResourceURLs.size() - 1 - i] != rAnchorURLs[m - 1 - i])
            return false;
    return true;
}

bool ResourceId::isBoundTo(const orv::Reference<dfw::XResourceId>& xId,
                           dfw::AnchorBindingMode eMode)
{
    std::vector<OUString> aBuffer;
    return IsBoundToAnchor(xId.is() ? urlsOf(xId, aBuffer) : aBuffer, eMode);
}

bool ResourceId::isBoundToURL(const OUString& rsAnchorURL, dfw::AnchorBindingMode eMode)
{
    return IsBoundToAnchor(std::vector<OUString>{rsAnchorURL}, eMode);
}

orv::Reference<dfw::XResourceId> ResourceId::clone()
{
    return new ResourceId(maResourceURLs);
}

void ResourceId::initialize(const orv::Sequence<orv::Any>& aArguments)
{
    for (sal_Int32 i = 0; i < aArguments.getLength(); ++i)
    {
        OUString sURL;
        orv::Reference<dfw::XResourceId> xId;
        if (aArguments[i] >>= sURL)
            maResourceURLs.push_back(sURL);
        else if ((aArguments[i] >>= xId) && xId.is())
        {
            const std::vector<OUString> aURLs = GetResourceURLs(xId);
            maResourceURLs.insert(maResourceURLs.end(), aURLs.begin(), aURLs.end());
        }
    }
}
} // namespace qd::framework
