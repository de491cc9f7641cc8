// Detects report packages by their URL's extension, else by the media type the package holds.
#include "xmlDetect.hxx"

#include <basetools/urlobj.hxx>
#include <comphelper/storagehelper.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/embed/ElementModes.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <cppo/exception.hxx>

namespace rptxml
{
namespace beans = com::tav::quor::beans;
namespace embed = com::tav::quor::embed;
namespace lang = com::tav::quor::lang;

namespace
{
// The value detect hands back on a match. The two constants after it are what a URL's extension
// and a package's declared media type are compared with.
constexpr char16_t REPORT_TYPE[] = u"QuorBaseReport";
constexpr char16_t REPORT_EXTENSION[] = u"lrp";
constexpr char16_t REPORT_MEDIA_TYPE[] = u"application/vnd.tav.xml.report";
} // namespace

ORptTypeDetection::ORptTypeDetection(const orv::Reference<orv::XComponentContext>& xContext)
    : m_xContext(xContext)
{
}

orv::Reference<orv::XInterface>
ORptTypeDetection::create(const orv::Reference<orv::XComponentContext>& xContext)
{
    // The class reaches the base interface through more than one parent, so the cast picks one of
    // them; a direct conversion would be ambiguous.
    return static_cast<cppo::OWeakObject*>(new ORptTypeDetection(xContext));
}

rtl::OUString ORptTypeDetection::getImplementationName_Static()
{
    return u"com.tav.quor.comp.report.ORptTypeDetection";
}

orv::Sequence<rtl::OUString> ORptTypeDetection::getSupportedServiceNames_Static()
{
    return {rtl::OUString(u"com.tav.quor.document.ExtendedTypeDetection")};
}

rtl::OUString ORptTypeDetection::getImplementationName()
{
    return getImplementationName_Static();
}

bool ORptTypeDetection::supportsService(const rtl::OUString& rName)
{
    // Names are compared exactly, case included, against the same list that
    // getSupportedServiceNames returns.
    for (const rtl::OUString& r : getSupportedServiceNames_Static())
        if (r == rName)
            return true;
    return false;
}

orv::Sequence<rtl::OUString> ORptTypeDetection::getSupportedServiceNames()
{
    return getSupportedServiceNames_Static();
}

// Works from the cheap test to the costly one: the extension needs just the URL text, while the
// media type needs the storage opened. An empty result means no report was recognised.
rtl::OUString ORptTypeDetection::detect(orv::Sequence<beans::PropertyValue>& rDescriptor)
{
    rtl::OUString aURL;
    // There is no break, so if the descriptor holds several URL entries the last one with a text
    // value counts. A value of another type leaves aURL as it was.
    for (const beans::PropertyValue& r : rDescriptor)
        if (r.Name == u"URL")
            r.Value >>= aURL;
    if (aURL.isEmpty())
        return rtl::OUString();

    // The comparison ignores ASCII case, so "sales.LRP" matches without the storage being opened,
    // whatever the package holds.
    const INetURLObject aObject(aURL);
    if (aObject.getExtension(INetURLObject::DECODE_WITH_CHARSET)
            .equalsIgnoreAsciiCase(REPORT_EXTENSION))
        return REPORT_TYPE;

    try
    {
        // Without a context the factory reference is simply null, and the storage is still asked
        // for.
        const orv::Reference<lang::XMultiServiceFactory> xFactory(
            m_xContext.is() ? m_xContext->getServiceManager() : nullptr, orv::QUERY);
        const orv::Reference<embed::XStorage> xStorage =
            comphelper::OStorageHelper::GetStorageFromURL(aURL, embed::ElementModes::READ,
                                                          xFactory);
        const orv::Reference<beans::XPropertySet> xProperties(xStorage, orv::QUERY);
        if (xProperties.is())
        {
            rtl::OUString aMediaType;
            // If the property holds no text, aMediaType stays empty and the comparison after it
            // fails.
            xProperties->getPropertyValue(u"MediaType") >>= aMediaType;
            if (aMediaType == REPORT_MEDIA_TYPE)
                return REPORT_TYPE;
            if (orv::Reference<lang::XComponent> xComponent{xStorage, orv::QUERY}; xComponent.is())
                xComponent->dispose();
        }
    }
    catch (const orv::Exception&)
    {
        // Whatever cannot be opened as a package is no report.
        cppo::logDroppedException();
    }
    return rtl::OUString();
}

} // namespace rptxml
