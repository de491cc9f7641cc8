// The database document detector the desktop's loader asks: the media type of the package.
#include <app/dbtypedetect.hxx>

#include "detectframe.hxx"

#include <appframe/docfilt.hxx>
#include <storagekit/zipstorage.hxx>

#include <com/tav/quor/document/XExtendedFilterDetection.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <cppo/implbase.hxx>
#include <cppo/supportsservice.hxx>
#include <osl/file.hxx>

namespace dared
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace document = com::tav::quor::document;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace
{
constexpr char16_t STANDARD_DATABASE_FILTER[] = u"QuorOffice XML (Base)";
constexpr char16_t DATABASE_PACKAGE_MEDIA_TYPE[] = u"application/vnd.oasis.opendocument.base";

class DatabaseTypeDetection
    : public cppo::WeakImplHelper<document::XExtendedFilterDetection, lang::XServiceInfo>
{
public:
    OUString detect(orv::Sequence<beans::PropertyValue>& rDescriptor) override
    {
        const detectframe::Scan aScan = detectframe::scan(rDescriptor);
        const QfxFilter* pFilter = QfxFilter::GetFilterByName(STANDARD_DATABASE_FILTER);
        OUString aPath;
        if (!pFilter || !aScan.aURL.startsWithIgnoreAsciiCase(u"file:") ||
            osl::FileBase::getSystemPathFromFileURL(aScan.aURL, aPath) != osl::FileBase::E_None)
            return OUString();
        // A package of another kind, or no package at all, is no database document.
        const std::unique_ptr<QotZipStorage> pPackage = detectframe::openPackage(aPath);
        if (!pPackage || pPackage->GetMediaType() != DATABASE_PACKAGE_MEDIA_TYPE)
            return OUString();
        return pFilter->GetTypeName();
    }

    OUString getImplementationName() override { return databaseTypeDetectionImplementationName(); }
    bool supportsService(const OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    orv::Sequence<OUString> getSupportedServiceNames() override
    {
        return databaseTypeDetectionServiceNames();
    }
};
} // namespace

OUString databaseTypeDetectionImplementationName()
{
    return u"com.tav.quor.comp.dba.DatabaseTypeDetection";
}

orv::Sequence<OUString> databaseTypeDetectionServiceNames()
{
    return {OUString(u"com.tav.quor.document.ExtendedTypeDetection")};
}

orv::Reference<orv::XInterface>
createDatabaseTypeDetection(const orv::Reference<lang::XMultiServiceFactory>&)
{
    return static_cast<cppo::OWeakObject*>(new DatabaseTypeDetection);
}
} // namespace dared
