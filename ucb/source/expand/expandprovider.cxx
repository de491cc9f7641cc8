// The expand content provider: decodes a "vnd.tav.quor.expand:" URL, expands its macros and asks
// the broker for the content of the result.
#include "expandprovider.hxx"

#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/ucb/IllegalIdentifierException.hxx>
#include <com/tav/quor/ucb/XContent.hxx>
#include <com/tav/quor/ucb/XContentIdentifier.hxx>
#include <cppo/exception.hxx>
#include <cppo/supportsservice.hxx>
#include <rtl/uri.hxx>
#include <ucbhelper/content.hxx>

namespace expand_provider
{

namespace lang = com::tav::quor::lang;
namespace ucb = com::tav::quor::ucb;
namespace util = com::tav::quor::util;
using rtl::OUString;

namespace
{
constexpr char16_t EXPAND_PROTOCOL[] = u"vnd.tav.quor.expand:";
// Counts the characters of EXPAND_PROTOCOL without the terminating zero; the two must change
// together, or expandIdentifier() cuts the URL in the wrong place.
constexpr sal_Int32 EXPAND_PROTOCOL_LENGTH = 20;
} // namespace

OUString implName()
{
    return OUString(u"com.tav.quor.comp.ucb.ExpandContentProvider");
}

orv::Sequence<OUString> supportedServices()
{
    return {OUString(u"com.tav.quor.ucb.ExpandContentProvider"),
            OUString(u"com.tav.quor.ucb.ContentProvider")};
}

// QUERY_THROW makes construction fail when the context has no macro expander, so the other methods
// use m_xMacroExpander without a null check.
ExpandContentProviderImpl::ExpandContentProviderImpl(
    const orv::Reference<orv::XComponentContext>& xContext)
    : cppo::WeakComponentImplHelper2<lang::XServiceInfo, ucb::XContentProvider>(m_aMutex),
      m_xMacroExpander(xContext->getValueByName(u"/singletons/com.tav.quor.util.theMacroExpander"),
                       orv::QUERY_THROW)
{
}

// The expander stays held until destruction, so a call racing with dispose still finds it.
void ExpandContentProviderImpl::disposing() {}

void ExpandContentProviderImpl::check() const
{
    // bInDispose covers the time while disposal is still running, so calls are refused from its
    // start and not just from its end.
    if (rBHelper.bDisposed || rBHelper.bInDispose)
        throw lang::DisposedException(
            u"expand content provider instance has already been disposed!",
            static_cast<ucb::XContentProvider*>(const_cast<ExpandContentProviderImpl*>(this)));
}

OUString ExpandContentProviderImpl::getImplementationName()
{
    check();
    return implName();
}

bool ExpandContentProviderImpl::supportsService(const OUString& rServiceName)
{
    // Goes through the checked getter, so a disposed provider throws here as well.
    const orv::Sequence<OUString> aNames = getSupportedServiceNames();
    for (sal_Int32 i = aNames.getLength(); i-- > 0;)
        if (aNames[i] == rServiceName)
            return true;
    return false;
}

orv::Sequence<OUString> ExpandContentProviderImpl::getSupportedServiceNames()
{
    check();
    return supportedServices();
}

OUString
ExpandContentProviderImpl::expandIdentifier(const orv::Reference<ucb::XContentIdentifier>& xId)
{
    const OUString aURL = xId->getContentIdentifier();
    if (!aURL.startsWith(OUString(EXPAND_PROTOCOL)))
        throw ucb::IllegalIdentifierException(u"expected protocol vnd.tav.quor.expand!",
                                              static_cast<ucb::XContentProvider*>(this));
    // Decoding comes before expansion: "vnd.tav.quor.expand:%24A%2Fb" becomes "$A/b", which the
    // expander then sees as a macro. The other way round, an escaped macro would be missed, and
    // percent signs in a macro's value would be decoded too.
    const OUString aDecoded = rtl::Uri::decode(
        aURL.copy(EXPAND_PROTOCOL_LENGTH, aURL.getLength() - EXPAND_PROTOCOL_LENGTH),
        rtl_UriDecodeWithCharset, RTL_TEXTENCODING_UTF8);
    return m_xMacroExpander->expandMacros(aDecoded);
}

orv::Reference<ucb::XContent>
ExpandContentProviderImpl::queryContent(const orv::Reference<ucb::XContentIdentifier>& xIdentifier)
{
    check();
    const OUString aURL = expandIdentifier(xIdentifier);
    // The content is created for the expanded URL, so whichever provider handles that URL serves
    // it. If create() answers false, the caller gets an empty reference; a URL of another scheme
    // has already raised IllegalIdentifierException.
    ucbhelper::Content aContent;
    if (ucbhelper::Content::create(aURL, orv::Reference<ucb::XCommandEnvironment>(), aContent))
        return aContent.get();
    return orv::Reference<ucb::XContent>();
}

// Compares the expanded URLs, not the spelling given: identifiers ending in "%41" and "A" but
// otherwise equal compare as 0.
sal_Int32
ExpandContentProviderImpl::compareContentIds(const orv::Reference<ucb::XContentIdentifier>& xId1,
                                             const orv::Reference<ucb::XContentIdentifier>& xId2)
{
    check();
    try
    {
        const OUString aExpanded1 = expandIdentifier(xId1);
        const OUString aExpanded2 = expandIdentifier(xId2);
        return aExpanded1.compareTo(aExpanded2);
    }
    catch (const ucb::IllegalIdentifierException&)
    {
        cppo::logDroppedException();
        // An identifier of another scheme, on either side, ends here, so -1 can mean "not
        // comparable" as well as "less" and does not give a reliable order.
        return -1;
    }
}

orv::Reference<orv::XInterface>
CreateExpandContentProviderInstance(const orv::Reference<orv::XComponentContext>& xContext)
{
    // The implementation inherits XInterface through more than one interface; the cast names the
    // base to convert from, which would otherwise be ambiguous.
    return static_cast<cppo::OWeakObject*>(new ExpandContentProviderImpl(xContext));
}

} // namespace expand_provider
