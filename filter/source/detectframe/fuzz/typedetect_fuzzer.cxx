// The deep type detection every opened file meets: the detectors of the presentation, drawing,
// formula, spreadsheet and database kinds look at bytes from outside under a name that promises
// a kind. A detector may say no or refuse with its exception; a type it names has a filter that
// reads it.
#include <scratchfile.hxx>

#include <appframe/docfilt.hxx>
#include <office/bootstrap.hxx>
#include <osl/file.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/container/XContentEnumerationAccess.hxx>
#include <com/tav/quor/container/XEnumeration.hxx>
#include <com/tav/quor/document/XExtendedFilterDetection.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XSingleComponentFactory.hxx>
#include <com/tav/quor/orv/Exception.hxx>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace document = com::tav::quor::document;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace
{
std::vector<orv::Reference<document::XExtendedFilterDetection>> detectors()
{
    static const std::vector<orv::Reference<document::XExtendedFilterDetection>> s_aDetectors = []
    {
        // The program folder beside this program's folder holds the components and the
        // configuration, in the ordinary build and the fuzz build alike.
        const std::filesystem::path aBuild =
            std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
        office::OfficeSetup aSetup;
        for (const char16_t* pLibrary :
             {u"libdesktop.so", u"libpresdetect.so", u"libformuladetect.so", u"libsheetdetect.so",
              u"libdbfront.so"})
            aSetup.components.push_back(OUString(pLibrary));
        aSetup.configuration = OUString::fromUtf8((aBuild / "config").c_str());
        static const orv::Reference<orv::XComponentContext> s_xContext =
            office::createOfficeContext(aSetup);
        // The desktop registers the office's filters, which the detectors look types up in.
        static const orv::Reference<orv::XInterface> s_xDesktop =
            s_xContext->getServiceManager()->createInstanceWithContext(
                u"com.tav.quor.frame.Desktop", s_xContext);
        std::vector<orv::Reference<document::XExtendedFilterDetection>> aFound;
        const orv::Reference<container::XContentEnumerationAccess> xAccess(
            s_xContext->getServiceManager(), orv::QUERY);
        for (const char16_t* pService : {u"com.tav.quor.frame.ExtendedTypeDetection",
                                         u"com.tav.quor.document.ExtendedTypeDetection"})
        {
            const orv::Reference<container::XEnumeration> xFactories =
                xAccess.is() ? xAccess->createContentEnumeration(pService)
                             : orv::Reference<container::XEnumeration>();
            while (xFactories.is() && xFactories->hasMoreElements())
            {
                orv::Reference<lang::XSingleComponentFactory> xFactory(xFactories->nextElement(),
                                                                       orv::QUERY);
                if (xFactory.is())
                    aFound.emplace_back(xFactory->createInstanceWithContext(s_xContext),
                                        orv::QUERY);
            }
        }
        return aFound;
    }();
    return s_aDetectors;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    static const char* const EXTENSIONS[] = {".odp", ".odg", ".ppt", ".pot", ".odf", ".mml",
                                             ".ods", ".csv", ".dbf", ".odb", ".png", ".cgm",
                                             ".pcd", ".ppm", ".eps", ""};
    const std::string aPath = quorfuzz::scratchPath(EXTENSIONS[data[0] % std::size(EXTENSIONS)]);
    quorfuzz::writeScratch(aPath, data + 1, size - 1);
    OUString aURL;
    osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(aPath), aURL);
    for (const auto& xDetect : detectors())
    {
        if (!xDetect.is())
            continue;
        orv::Sequence<beans::PropertyValue> aDescriptor{
            beans::PropertyValue(u"URL", 0, orv::Any(aURL), beans::PropertyState_DIRECT_VALUE)};
        OUString aType;
        try
        {
            aType = xDetect->detect(aDescriptor);
        }
        catch (const orv::Exception&)
        {
            continue; // a detector that cannot read the file knows no kind for it
        }
        if (!aType.isEmpty() && !QfxFilterMatcher().GetFilter4EA(aType, 0, QFX_FILTER_NOTINSTALLED))
            std::abort();
    }
    return 0;
}
