// The XML filter detector: a document belongs to the first type whose clipboard format is
// "doctype:" and a marker that occurs in the document's first 4000 bytes.

#include <cppo/exception.hxx>
#include <office/componentlibrary.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/document/XExtendedFilterDetection.hxx>
#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <cppo/factory.hxx>
#include <cppo/implbase.hxx>
#include <cppo/supportsservice.hxx>
#include <osl/mutex.hxx>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace io = com::tav::quor::io;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace document = com::tav::quor::document;
using rtl::OUString;

namespace xmlfilterdetect
{
namespace
{

// Names the document type of an XML file from its opening bytes. The component table leads the
// office to createDetect, and a caller then hands detect() a descriptor holding an input stream.
// findType() reads one prefix from that stream and walks the types of the type detection service,
// where markerOf() turns a clipboard format into the bytes to look for. A match travels back
// through detect(), which also stores it in the caller's descriptor. The detector's only state is
// the component context it was created with.
cppo::ModuleCount g_moduleCount;

constexpr sal_Int32 PREFIX_SIZE = 4000;
constexpr std::u16string_view MARKER_PREFIX = u"doctype:";

OUString implementationName()
{
    return u"com.tav.quor.comp.filters.XMLFilterDetect";
}

orv::Sequence<OUString> serviceNames()
{
    // Built on the first call; later calls return the same list.
    static const orv::Sequence<OUString> s_aNames = []
    {
        osl::MutexGuard aGuard(osl::Mutex::getGlobalMutex());
        return orv::Sequence<OUString>{OUString(u"com.tav.quor.document.ExtendedTypeDetection")};
    }();
    return s_aNames;
}

// The marker of a clipboard format as the bytes looked for; empty when it is no marker. A
// format of the prefix alone names no marker: it would match every document.
std::string markerOf(const OUString& rFormat)
{
    const std::u16string_view aFormat(rFormat.getStr(), std::size_t(rFormat.getLength()));
    // The size test uses <= so that the bare prefix is refused along with shorter texts. For
    // "doctype:math:math" the 8 prefix characters are cut off and "math:math" is returned.
    if (aFormat.size() <= MARKER_PREFIX.size() ||
        aFormat.substr(0, MARKER_PREFIX.size()) != MARKER_PREFIX)
        return {};
    std::string aMarker;
    for (char16_t c : aFormat.substr(MARKER_PREFIX.size()))
        aMarker += c < 0x80 ? char(c) : '?';
    return aMarker;
}

class FilterDetect : public cppo::WeakImplHelper3<document::XExtendedFilterDetection,
                                                  lang::XInitialization, lang::XServiceInfo>
{
public:
    // The context is kept because findType() needs its service manager on each detection.
    explicit FilterDetect(orv::Reference<orv::XComponentContext> xContext)
        : m_xContext(std::move(xContext))
    {
    }

    OUString SAL_CALL detect(orv::Sequence<beans::PropertyValue>& rDescriptor) override;

    // The filter's configuration is accepted; detection does not need it.
    void SAL_CALL initialize(const orv::Sequence<orv::Any>&) override {}

    OUString SAL_CALL getImplementationName() override { return implementationName(); }
    bool SAL_CALL supportsService(const OUString& rServiceName) override
    {
        return cppo::supportsService(this, rServiceName);
    }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override { return serviceNames(); }

private:
    OUString findType(const orv::Reference<io::XInputStream>& xStream);

    orv::Reference<orv::XComponentContext> m_xContext;
};

OUString FilterDetect::findType(const orv::Reference<io::XInputStream>& xStream)
{
    OUString aFound;
    try
    {
        orv::Sequence<sal_Int8> aRead;
        // This read moves the caller's stream forward and nothing moves it back. It happens before
        // the type service is asked for, so the stream advances even when that service is
        // unavailable.
        const sal_Int32 nRead = xStream->readBytes(aRead, PREFIX_SIZE);
        // A view into aRead, not a copy, so aRead has to stay unchanged while markers are
        // searched. A negative count is raised to 0, since converted to size_t it would become a
        // huge length.
        const std::string_view aPrefix(reinterpret_cast<const char*>(aRead.getConstArray()),
                                       std::size_t(std::max<sal_Int32>(nRead, 0)));

        orv::Reference<container::XNameAccess> xTypes(
            m_xContext->getServiceManager()->createInstanceWithContext(
                u"com.tav.quor.document.TypeDetection", m_xContext),
            orv::QUERY);
        if (!xTypes.is())
            return aFound;
        const orv::Sequence<OUString> aNames = xTypes->getElementNames();
        // Both loops also test aFound, so the first match ends the whole search. The order of
        // getElementNames() therefore decides between types whose markers both occur, not the
        // position of the markers in the document.
        for (sal_Int32 i = 0; i < aNames.getLength() && aFound.isEmpty(); ++i)
        {
            orv::Sequence<beans::PropertyValue> aProperties;
            xTypes->getByName(aNames[i]) >>= aProperties;
            for (sal_Int32 j = 0; j < aProperties.getLength() && aFound.isEmpty(); ++j)
            {
                OUString aFormat;
                if (aProperties[j].Name != u"ClipboardFormat" ||
                    !(aProperties[j].Value >>= aFormat) || aFormat.isEmpty())
                    continue;
                const std::string aMarker = markerOf(aFormat);
                // The marker may stand anywhere in the prefix, not just in a doctype declaration.
                // The comparison is bytewise and so case-sensitive.
                if (!aMarker.empty() && aPrefix.find(aMarker) != std::string_view::npos)
                    aFound = aNames[i];
            }
        }
    }
    catch (const orv::Exception&)
    {
        // The search ends here; what was found so far stands.
        cppo::logDroppedException();
    }
    return aFound;
}

OUString FilterDetect::detect(orv::Sequence<beans::PropertyValue>& rDescriptor)
{
    // The length serves as "no TypeName entry", as no valid index can equal it. If the name occurs
    // more than once, the last entry is the one used.
    sal_Int32 nTypeName = rDescriptor.getLength();
    orv::Reference<io::XInputStream> xStream;
    for (sal_Int32 i = 0; i < rDescriptor.getLength(); ++i)
    {
        const beans::PropertyValue& r = rDescriptor[i];
        if (r.Name == u"TypeName")
            nTypeName = i;
        else if (r.Name == u"InputStream")
            r.Value >>= xStream;
    }
    // Opening a URL needs the content broker, which this office does not offer: a descriptor
    // without a stream names no type.
    if (!xStream.is())
        return {};

    const OUString aType = findType(xStream);
    // Returning here leaves an existing TypeName value as the caller set it.
    if (aType.isEmpty())
        return aType;
    if (nTypeName == rDescriptor.getLength())
    {
        // With two entries and no TypeName, nTypeName is 2: the sequence grows to 3 and index 2
        // becomes the new entry. Existing entries keep their positions.
        rDescriptor.realloc(nTypeName + 1);
        rDescriptor.getArray()[nTypeName].Name = u"TypeName";
    }
    rDescriptor.getArray()[nTypeName].Value <<= aType;
    return aType;
}

orv::Reference<orv::XInterface> createDetect(const orv::Reference<orv::XComponentContext>& xContext)
{
    // The cast settles which base class the conversion to XInterface goes through. The returned
    // reference holds the new object.
    return static_cast<cppo::OWeakObject*>(new FilterDetect(xContext));
}

// One row ties the create function to its names, its factory and the module's count. The row of
// nulls ends the table, so new entries go before it.
const cppo::ImplementationEntry g_entries[] = {
    {createDetect, implementationName, serviceNames, cppo::createSingleComponentFactory,
     &g_moduleCount, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};

} // namespace
} // namespace xmlfilterdetect

OFFICE_COMPONENT_LIBRARY(xmlfilterdetect::g_entries)
